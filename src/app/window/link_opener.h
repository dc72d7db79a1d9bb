#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/application.h"

namespace app {

// Why `url` must not go to the desktop's opener, or empty when it may: only http and https
// links, with no spaces or control characters.
[[nodiscard]] std::string refusedLinkReason(std::string_view url);

// Hands web links to the desktop's opener program as its one argument, with no shell between,
// without waiting for it; the programs that ended are collected by reap().
class LinkOpener {
  public:
    explicit LinkOpener(std::string program = "xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // True when the opener was started; a refused link or a failed start is logged.
    bool open(const std::string& url);
    // Collects the openers that ended.
    void reap();
    // Openers started and not yet collected.
    [[nodiscard]] size_t running() const { return children_.size(); }

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

// The runtime's link handler for the windowed game.
[[nodiscard]] engine::Application::UrlOpener urlOpenerFor(std::shared_ptr<LinkOpener> opener);

}  // namespace app

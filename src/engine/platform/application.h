#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the game asks of the platform beyond the frame loop: web links to open and the process's
// environment variables. Every link asked for is remembered, so a headless run can tell which
// links the game asked for.
class Application {
  public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Records the link and hands it to the opener, when one is set (the window build sets one;
    // a headless run only records).
    void openUrl(std::string_view url);
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // The environment variable's value, or nothing when it is unset.
    [[nodiscard]] std::optional<std::string> environmentVariable(const std::string& name) const;

  private:
    std::vector<std::string> openedUrls_;
    UrlOpener opener_;
};

}  // namespace engine

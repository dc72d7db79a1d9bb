/*
 * Stores each requested link before passing the stored copy to the opener, and keeps an empty
 * environment variable distinct from an unset one.
 */
#include "engine/platform/application.h"

#include <cstdlib>

namespace engine {

void Application::openUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    if (opener_) opener_(openedUrls_.back());
}

std::optional<std::string> Application::environmentVariable(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace engine

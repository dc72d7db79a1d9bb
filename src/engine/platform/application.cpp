/*
 * Stores the link first, so the opener receives the stored string.
 */
#include "engine/platform/application.h"

namespace engine {

void Application::openUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    if (opener_) opener_(openedUrls_.back());
}

}  // namespace engine

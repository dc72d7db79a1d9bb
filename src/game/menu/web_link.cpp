/*
 * Lets only plain web addresses reach the platform's browser: openWebLink puts each address
 * through isWebLink, and a refused one ends as a log warning.
 */
#include "game/menu/web_link.h"

#include <fmt/format.h>

#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/quoted_text.h"
#include "game/menu/menu_support.h"

namespace game {

namespace {

// `text` starts with `prefix`, letters compared without case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Just `text` is lowered, so `prefix` has to be passed in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebLink(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (url.size() == rest || url[rest] == '/') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Read as unsigned, the bytes of UTF-8 text from 0x80 up lie above the space and pass; as
        // a signed char they would be negative and refused.
        if (byte <= ' ' || byte == 0x7f) return false;
    }
    return true;
}

void openWebLink(const engine::Component& owner, std::string_view field, std::string_view url) {
    if (!isWebLink(url)) {
        engine::log().warning(fmt::format("{}: {} \"{}\" is not an http or https link; not opened",
                                          describeOwner(owner), field, engine::visibleText(url)));
        return;
    }
    owner.runtime().application().openUrl(url);
}

}  // namespace game

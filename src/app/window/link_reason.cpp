// Which links the game hands on, apart from the program that opens them: the browser build
// opens them in a new tab instead.

#include "app/window/link_opener.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace app {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

std::string refusedLinkReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the link holds a space or a control character";
    }
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme))
            return url.size() > scheme.size() ? std::string() : "the link names no address";
    return "only http and https links are opened";
}

}  // namespace app

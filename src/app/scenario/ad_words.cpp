/*
 * Reads one ad format from a script line, building its list of choices from the format table so
 * that the error text follows the formats that exist.
 */
#include "app/scenario/ad_words.h"

#include <string>

namespace app::scenario {

std::optional<kits::ads::AdFormat> takeAdFormat(WordCursor& words, std::string_view other) {
    // An empty `other` turns this alternative off, and a format is then required.
    if (!other.empty() && words.nextIs(other)) {
        (void)words.takeBare(other);
        return std::nullopt;
    }
    std::string what = "an ad format (";
    for (int i = 0; i < kits::ads::adFormatCount; ++i)
        what += std::string(i ? ", " : "") +
                std::string(kits::ads::adFormatName(kits::ads::AdFormat(i)));
    what += other.empty() ? ")" : " or " + std::string(other) + ")";
    if (words.atEnd()) words.failAtEnd(what);
    const Word& word = words.peek();
    std::optional<kits::ads::AdFormat> format = kits::ads::parseAdFormatName(word.text);
    // A quoted word is refused even when its text is a valid format name.
    if (!format || word.quoted) words.fail(what, word);
    (void)words.take(what);
    return format;
}

}  // namespace app::scenario

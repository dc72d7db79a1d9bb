/*
 * Hands out the words of one line in order, turning each into the kind of value a command asks
 * for. The takes share one position, which moves on only past an accepted word; anything else
 * throws ParseError with the caller's description of what was wanted. The words themselves belong
 * to the caller and must outlive the cursor. A parse function calls the takes in the order of its
 * grammar, and end() refuses what is left.
 */
#include "app/scenario/word_cursor.h"

#include <fmt/format.h>

namespace app::scenario {

// Quotes and backslashes inside the text get a backslash, so the closing quote stays clear: a"b is
// shown as "a\"b".
std::string shown(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string shown(const Word& word) {
    return shown(word.text);
}

bool WordCursor::nextIs(std::string_view text, size_t ahead) const {
    // The bounds test comes first, so looking past the end of the line gives false.
    return pos_ + ahead < words_.size() && !words_[pos_ + ahead].quoted &&
           words_[pos_ + ahead].text == text;
}

void WordCursor::fail(std::string_view what, const Word& got) const {
    throw ParseError(fmt::format("expected {}, got {}", what, shown(got)));
}

void WordCursor::failAtEnd(std::string_view what) const {
    throw ParseError(fmt::format("expected {} at the end of the line", what));
}

// The reference points into the caller's list of words, so it stays good while later words are
// taken.
const Word& WordCursor::take(std::string_view what) {
    if (atEnd()) failAtEnd(what);
    return words_[pos_++];
}

std::string WordCursor::takeBare(std::string_view what) {
    // peek needs a word to be there, so the end of the line is left for take to report.
    if (!atEnd() && peek().quoted) fail(what, peek());
    return take(what).text;
}

std::string WordCursor::takeChoice(std::initializer_list<std::string_view> choices) {
    std::string what = "one of ";
    for (std::string_view c : choices) {
        // 7 is the length of "one of ", so the bar is put before every choice but the first: "one
        // of a|b".
        if (what.size() > 7) what += '|';
        what += c;
    }
    if (atEnd()) failAtEnd(what);
    const Word& word = peek();
    for (std::string_view c : choices)
        if (!word.quoted && word.text == c) return take(what).text;
    // fail does not return, so no value is needed after it.
    fail(what, word);
}

std::string WordCursor::takeText(std::string_view what) {
    return take(what).text;
}

std::string WordCursor::takeQuoted(std::string_view what) {
    if (!atEnd() && !peek().quoted) fail(std::string(what) + " in quotes", peek());
    return take(what).text;
}

double WordCursor::takeNumber(std::string_view what) {
    if (atEnd()) failAtEnd(what);
    const Word& word = peek();
    // A quoted "3" is text, not a number, and is refused like any other wrong word.
    std::optional<double> value = word.quoted ? std::nullopt : parseNumber(word.text);
    if (!value) fail(what, word);
    ++pos_;
    return *value;
}

int64_t WordCursor::takeInteger(std::string_view what, int64_t min, int64_t max) {
    if (atEnd()) failAtEnd(what);
    const Word& word = peek();
    std::optional<int64_t> value = word.quoted ? std::nullopt : parseInteger(word.text);
    if (!value) fail(what, word);
    // Both bounds are allowed values. Being out of range has its own message, apart from that for
    // a word that is no whole number.
    if (*value < min || *value > max)
        throw ParseError(fmt::format("{} must be from {} to {}, got {}", what, min, max, *value));
    ++pos_;
    return *value;
}

NumberMatch WordCursor::takeMatch(std::string_view what) {
    if (atEnd()) failAtEnd(what);
    const Word& word = peek();
    std::optional<NumberMatch> match = word.quoted ? std::nullopt : parseNumberMatch(word.text);
    if (!match) fail(fmt::format("{} (a number, or a comparison such as >=25)", what), word);
    ++pos_;
    return *match;
}

double WordCursor::takeDuration(std::string_view what, bool plainIsSeconds) {
    if (atEnd()) failAtEnd(what);
    const Word& word = peek();
    std::optional<double> value =
        word.quoted ? std::nullopt : parseDuration(word.text, plainIsSeconds);
    // The message offers plain seconds only where the caller accepts them.
    if (!value)
        fail(fmt::format("{} ({}a number with a unit s, m, h or d: 90s, 30h)", what,
                         plainIsSeconds ? "seconds, or " : ""),
             word);
    ++pos_;
    return *value;
}

void WordCursor::end() const {
    if (!atEnd()) fail("the end of the line", peek());
}

}  // namespace app::scenario

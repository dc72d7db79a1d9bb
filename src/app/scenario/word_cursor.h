#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/lexer.h"
#include "app/scenario/values.h"

namespace app::scenario {

// Why a line cannot be read: thrown while one line is parsed and caught where that line's
// parse began, so a parse function reads as the command's grammar.
class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the words of one line from left to right. Every take names what it expects, so a
// malformed line says what was wanted where ("expected a number of frames, got "x"").
class WordCursor {
  public:
    explicit WordCursor(const std::vector<Word>& words) : words_(words) {}

    [[nodiscard]] bool atEnd() const { return pos_ >= words_.size(); }
    [[nodiscard]] size_t remaining() const { return words_.size() - pos_; }
    // The word `ahead` places on; only while that many remain.
    [[nodiscard]] const Word& peek(size_t ahead = 0) const { return words_[pos_ + ahead]; }
    // The next word is unquoted and reads `text`.
    [[nodiscard]] bool nextIs(std::string_view text, size_t ahead = 0) const;

    const Word& take(std::string_view what);
    // An unquoted word: keywords and names are never quoted.
    std::string takeBare(std::string_view what);
    // One of `choices`, unquoted.
    std::string takeChoice(std::initializer_list<std::string_view> choices);
    // Any word, quoted or not: texts, keys, names.
    std::string takeText(std::string_view what);
    // A quoted word.
    std::string takeQuoted(std::string_view what);
    double takeNumber(std::string_view what);
    int64_t takeInteger(std::string_view what, int64_t min, int64_t max);
    NumberMatch takeMatch(std::string_view what);
    double takeDuration(std::string_view what, bool plainIsSeconds);
    // Throws unless every word has been read.
    void end() const;

    [[noreturn]] void fail(std::string_view what, const Word& got) const;
    [[noreturn]] void failAtEnd(std::string_view what) const;

  private:
    const std::vector<Word>& words_;
    size_t pos_ = 0;
};

// How a word is shown in messages: quoted.
[[nodiscard]] std::string shown(const Word& word);
[[nodiscard]] std::string shown(std::string_view text);

}  // namespace app::scenario

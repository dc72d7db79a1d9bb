#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app::scenario {

// One word of a scenario line; a quoted word keeps its quotes' meaning (a text, never a keyword).
struct Word {
    std::string text;
    bool quoted = false;
    friend bool operator==(const Word&, const Word&) = default;
};

struct LexedLine {
    std::vector<Word> words;
    std::string text;   // the line without its comment and outer blanks, as reports show it
    std::string error;  // why the line cannot be split into words; empty when it can
};

// Splits one line into words: blanks separate words, `#` outside quotes starts a comment,
// "..." quotes a word, with \" and \\ as its only escapes.
[[nodiscard]] LexedLine lexLine(std::string_view line);

// A word as a scenario would write it: quoted when it was quoted or when it has to be.
[[nodiscard]] std::string quoteWord(std::string_view text);

}  // namespace app::scenario

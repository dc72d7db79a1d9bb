/*
 * Turns one scenario line into words, and a text back into a word. lexLine walks the line once
 * with a single index that the blank, comment, quoted and bare branches all move forward, until
 * the line ends, a comment begins or something cannot be split. A failure drops the words gathered
 * so far, so a caller tests error before it uses words. quoteWord goes the other way: it writes a
 * text so that lexLine reads it back as one word.
 */
#include "app/scenario/lexer.h"

#include <fmt/format.h>

namespace app::scenario {

namespace {

// A carriage return counts as blank, so a line cut at the LF of a CR LF pair does not keep the CR
// in its last word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

LexedLine lexLine(std::string_view line) {
    LexedLine result;
    size_t i = 0;
    size_t commentAt = line.size();
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        result.words.clear();
    };
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            commentAt = i;
            break;
        }
        Word word;
        if (line[i] == '"') {
            const size_t open = i++;
            word.quoted = true;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    word.text += c;
                    continue;
                }
                if (i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.text += line[i++];
                    continue;
                }
                // A backslash at the very end has nothing to escape; closed stays false and the
                // line is reported as an unclosed quote.
                if (i >= line.size()) break;
                fail(fmt::format(
                    "unknown escape \\{} at column {}: inside quotes only \\\" and \\\\ "
                    "are escapes",
                    line[i], i));
                break;
            }
            if (!result.error.empty()) break;
            if (!closed) {
                fail(fmt::format("the quote opened at column {} is not closed", open + 1));
                break;
            }
            // i stands just past the closing quote, which equals that quote's column counted from
            // 1. A comment may follow directly.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                fail(fmt::format("a space must follow the closing quote at column {}", i));
                break;
            }
        } else {
            const size_t start = i;
            // An unquoted # ends the word even without a blank: ab#c gives the word ab.
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    fail(
                        fmt::format("a quote at column {} inside the word \"{}\": quote the whole "
                                    "word instead",
                                    i + 1, line.substr(start, i - start)));
                    break;
                }
                word.text += line[i++];
            }
            if (!result.error.empty()) break;
        }
        result.words.push_back(std::move(word));
    }
    result.text = std::string(trim(line.substr(0, commentAt)));
    if (!result.error.empty()) result.text = std::string(trim(line));
    return result;
}

std::string quoteWord(std::string_view text) {
    // An empty text must be quoted, or no word would be left to read.
    bool plain = !text.empty();
    for (char c : text)
        if (isBlank(c) || c == '"' || c == '#' || c == '\\') plain = false;
    if (plain) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace app::scenario

// Scenario scripts (app/scenario/lexer.h, parser.h): a refused line's report names the file
// and gives a reason; every line reads the same from the text a report shows for it, and its
// words read the same once quoted again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/scenario/lexer.h"
#include "app/scenario/parser.h"
#include "app/scenario/report.h"
#include "fuzz_support.h"

namespace {

using namespace app::scenario;

constexpr const char* kFile = "fuzz/input.scenario";

std::string quotedAgain(const Word& word) {
    if (!word.quoted) return quoteWord(word.text);
    std::string out = "\"";
    for (char c : word.text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void checkLine(const std::string& line) {
    const LexedLine lexed = lexLine(line);
    if (!lexed.error.empty()) {
        if (!lexed.words.empty()) fuzz::fail("a line that cannot be split keeps words: " + line);
        return;
    }
    if (lexLine(lexed.text).words != lexed.words)
        fuzz::fail("the text a report shows reads otherwise: " + line);
    // quoteWord quotes a bare word that needs it (one with a backslash); it reads back quoted.
    std::string again;
    std::vector<Word> expected;
    for (const Word& word : lexed.words) {
        again += quotedAgain(word) + " ";
        expected.push_back({word.text, word.quoted || quoteWord(word.text) != word.text});
    }
    if (lexLine(again).words != expected)
        fuzz::fail("the words quoted again read otherwise: " + line + " -> " + again);

    std::string error;
    const bool parsed = parseLine(line, error) != nullptr;
    const bool parsedAgain = parseLine(lexed.text, error) != nullptr;
    if (parsed != parsedAgain) fuzz::fail("the text a report shows parses otherwise: " + line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    const Script script = parseScript(text);
    if (!script.error.empty()) fuzz::fail("a text gives a file error: " + script.error);

    int lineCount = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        ++lineCount;
        checkLine(line);
    }
    int previous = 0;
    for (const ScriptLine& line : script.lines) {
        if (line.number <= previous || line.number > lineCount)
            fuzz::fail(
                fmt::format("line number {} after {} of {}", line.number, previous, lineCount));
        previous = line.number;
        if (line.step) continue;
        fuzz::requireRefusal(fmt::format("{}: {}", kFile, line.error), kFile);
        std::ostringstream out;
        Report report(out);
        report.fail(fmt::format("{}:{}", kFile, line.number), line.text, line.error);
        fuzz::requireRefusal(out.str(), kFile);
    }
    return 0;
}

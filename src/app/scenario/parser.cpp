/*
 * Turns scenario text into a list of steps without running them. The text is cut into lines and
 * each line into words; the first word picks a parse function from a table, and that function
 * takes the remaining words from a cursor and builds the step. Bad words are signalled by throwing
 * ParseError, which parseLine turns into a message, so a malformed line becomes an entry in the
 * script instead of ending the parse.
 */
#include "app/scenario/parser.h"

#include <sstream>

#include <fmt/format.h>

#include "app/scenario/lexer.h"
#include "app/scenario/steps.h"

namespace app::scenario {

namespace {

using ParseFn = StepPtr (*)(WordCursor&);

struct Command {
    std::string_view name;
    ParseFn parse;
};

// The first word has to equal one of these names in full; a command without an entry here is
// reported as unknown, even if its parse function exists.
constexpr Command kCommands[] = {
    {"prefs", parsePrefs},     {"clock", parseClock},          {"net", parseNet},
    {"ads", parseAds},         {"consent", parseConsent},      {"start", parseStart},
    {"restart", parseRestart}, {"frames", parseFrames},        {"frame-time", parseFrameTime},
    {"wait", parseWait},       {"wait-until", parseWaitUntil}, {"press", parsePress},
    {"call", parseCall},       {"slide", parseSlide},          {"set", parseSet},
    {"log", parseLogClear},    {"events", parseEventsClear},   {"sounds", parseSoundsClear},
    {"bus", parseBus},         {"touch", parseTouch},          {"mouse", parseMouse},
    {"key", parseKey},         {"expect", parseExpect},
};

// An `expect` line: one test, passed or failed by its condition.
class Expectation final : public Step {
  public:
    explicit Expectation(CheckPtr check) : check_(std::move(check)) {}
    Outcome run(ScenarioRun& run) const override { return check_->evaluate(run); }

  private:
    CheckPtr check_;
};

}  // namespace

StepPtr parseExpect(WordCursor& words) {
    return std::make_unique<Expectation>(parseCondition(words));
}

// Each family of conditions returns null for a name it does not know, which passes the name on to
// the next one. They share one cursor, so a family has to leave the words untouched when it
// returns null.
CheckPtr parseCondition(WordCursor& words) {
    const std::string name = words.takeBare("an expectation such as text, active or prefs");
    if (CheckPtr check = parseObjectCondition(name, words)) return check;
    if (CheckPtr check = parseGameCondition(name, words)) return check;
    if (CheckPtr check = parseSoundCondition(name, words)) return check;
    if (CheckPtr check = parseAnimatorCondition(name, words)) return check;
    if (CheckPtr check = parseAdsCondition(name, words)) return check;
    if (CheckPtr check = parseEventCondition(name, words)) return check;
    throw ParseError(fmt::format("unknown expectation {}", shown(name)));
}

// Null with an empty error means a blank or comment line, null with an error a malformed one, so
// callers have to look at both.
std::unique_ptr<Step> parseLine(const std::string& line, std::string& error) {
    error.clear();
    LexedLine lexed = lexLine(line);
    if (!lexed.error.empty()) {
        error = lexed.error;
        return nullptr;
    }
    if (lexed.words.empty()) return nullptr;
    const Word& command = lexed.words.front();
    for (const Command& c : kCommands) {
        // A quoted command word is text, so "bus" in quotes ends in the unknown command error.
        if (command.quoted || command.text != c.name) continue;
        std::vector<Word> rest(lexed.words.begin() + 1, lexed.words.end());
        WordCursor words(rest);
        try {
            return c.parse(words);
        } catch (const ParseError& e) {
            error = fmt::format("{}: {}", c.name, e.what());
            return nullptr;
        }
    }
    error = fmt::format("unknown command {}", shown(command));
    return nullptr;
}

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string line;
    // Skipped lines count too: a command below two comment lines is number 3.
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptLine parsed;
        parsed.number = number;
        parsed.step = parseLine(line, parsed.error);
        if (!parsed.step && parsed.error.empty()) continue;
        LexedLine lexed = lexLine(line);
        parsed.text = lexed.text;
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

Script readScript(const std::filesystem::path& file) {
    engine::OutsideFile read = engine::readOutsideFile(file, kScenarioFileLimit);
    if (!read.problem.empty()) {
        Script script;
        script.error = std::move(read.problem);
        return script;
    }
    return parseScript(read.bytes);
}

}  // namespace app::scenario

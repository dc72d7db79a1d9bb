// Expectations on the game as a whole: the save, the log, the scene, time, sound, the platform.

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "app/scenario/check_support.h"
#include "app/scenario/field_access.h"
#include "app/scenario/steps.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"

namespace app::scenario {

namespace {

std::string formatLine(const engine::LogLine& line) {
    return fmt::format("{}: {}", engine::levelName(line.level), line.text);
}

// "last 5 lines: info: a | error: b", or "the log is empty".
std::string lastLines() {
    // Reads the engine's global log, so no runtime is needed.
    const auto& lines = engine::log().lines();
    if (lines.empty()) return "the log is empty";
    const size_t count = std::min<size_t>(5, lines.size());
    std::string text = fmt::format("last {} line{}:", count, count == 1 ? "" : "s");
    // Starts count lines from the end: with 8 lines, count is 5 and the loop covers indexes 3 to
    // 7. The first line follows the colon after a space, later ones after a bar.
    for (size_t i = lines.size() - count; i < lines.size(); ++i)
        text += (i == lines.size() - count ? " " : " | ") + formatLine(lines[i]);
    return text;
}

// Reads the store through the run and does not ask for a running game, so saved values can be
// checked before a start or after a stop.
class PrefsCheck final : public Check {
  public:
    // No value: the key must be absent.
    PrefsCheck(std::string key, std::optional<FieldValue> value)
        : key_(std::move(key)), value_(std::move(value)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        engine::PreferenceStore& store = run.prefs();
        // An empty kind means that the key is absent. It is asked for first because it settles the
        // absent case and also picks the getter to use.
        const std::optional<engine::PrefKind> kind = store.kindOf(key_);
        if (!value_) {
            if (!kind) return Outcome::passed();
            return Outcome::failed(fmt::format("present: {}", describe(store, *kind)));
        }
        if (!kind) return Outcome::failed("absent");
        engine::Json got;
        // Each kind is read with its own getter and put into JSON, so that compareValue can treat
        // a saved value like a field's.
        switch (*kind) {
            case engine::PrefKind::Int:
                got = store.getInt(key_);
                break;
            case engine::PrefKind::Float:
                got = store.getFloat(key_);
                break;
            case engine::PrefKind::Text:
                got = store.getString(key_);
                break;
        }
        // The kind is the game's doing, so a value of another kind is a failure, not a bad line.
        if (compareValue(*value_, got, key_).kind == Outcome::Kind::Passed)
            return Outcome::passed();
        // The message names the stored kind as well as the value, so a text "5" can be told from
        // an int 5 when the wanted value looks the same.
        return Outcome::failed("got " + describe(store, *kind));
    }

  private:
    // The kind passed in must be the one the store reports for the key, as it selects the getter.
    std::string describe(const engine::PreferenceStore& store, engine::PrefKind kind) const {
        switch (kind) {
            case engine::PrefKind::Int:
                return fmt::format("int {}", store.getInt(key_));
            case engine::PrefKind::Float:
                return fmt::format("float {}", formatNumber(store.getFloat(key_)));
            case engine::PrefKind::Text:
                return "text " + shown(store.getString(key_));
        }
        return {};
    }

    std::string key_;
    std::optional<FieldValue> value_;
};

// A line equal to TEXT (or starting with it), at any level or at the one given.
class LogLineCheck final : public Check {
  public:
    LogLineCheck(std::optional<engine::LogLevel> level, std::string text, bool prefix)
        : level_(level), text_(std::move(text)), prefix_(prefix) {}
    // Searches the whole log from its oldest line and passes at the first match in text and level.
    // It does not need the game to be running.
    Outcome evaluate(ScenarioRun&) const override {
        std::optional<engine::LogLevel> otherLevel;
        for (const engine::LogLine& line : engine::log().lines()) {
            const bool matches = prefix_ ? line.text.starts_with(text_) : line.text == text_;
            if (!matches) continue;
            if (!level_ || line.level == *level_) return Outcome::passed();
            // Reached only when a level was asked for and the text matched at a different one.
            // Later matches overwrite earlier ones, so the message names the level of the last
            // such line.
            otherLevel = line.level;
        }
        std::string reason = fmt::format(
            "no {}log line {} {}", level_ ? std::string(engine::levelName(*level_)) + " " : "",
            prefix_ ? "starting with" : "equal to", shown(text_));
        // Points out a wrong level, which the bare "no log line" would hide.
        if (otherLevel)
            reason += fmt::format(" (there is one at {} level)", engine::levelName(*otherLevel));
        return Outcome::failed(reason + "; " + lastLines());
    }

  private:
    std::optional<engine::LogLevel> level_;
    std::string text_;
    bool prefix_;
};

// Counts lines whose whole text is equal, whatever their level. A prefix does not count, unlike in
// `log-prefix`.
class LogCountCheck final : public Check {
  public:
    LogCountCheck(std::string text, NumberMatch count) : text_(std::move(text)), count_(count) {}
    Outcome evaluate(ScenarioRun&) const override {
        const auto& lines = engine::log().lines();
        const auto n = std::count_if(lines.begin(), lines.end(),
                                     [&](const engine::LogLine& l) { return l.text == text_; });
        if (count_.test(double(n))) return Outcome::passed();
        return Outcome::failed(fmt::format("got {}", n));
    }

  private:
    std::string text_;
    NumberMatch count_;
};

// The reverse of a plain `log` check without a level: one equal line fails it, and the message
// shows the first such line with its level.
class NoLogCheck final : public Check {
  public:
    explicit NoLogCheck(std::string text) : text_(std::move(text)) {}
    Outcome evaluate(ScenarioRun&) const override {
        for (const engine::LogLine& line : engine::log().lines())
            if (line.text == text_) return Outcome::failed("logged: " + formatLine(line));
        return Outcome::passed();
    }

  private:
    std::string text_;
};

class SceneCheck final : public Check {
  public:
    explicit SceneCheck(std::string name) : name_(std::move(name)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const engine::Scene* scene = run.runtime()->activeScene();
        // With no active scene the name is empty, so the check fails with an empty quoted name
        // instead of dereferencing null.
        const std::string loaded = scene ? scene->name() : std::string();
        if (loaded == name_) return Outcome::passed();
        return Outcome::failed("got " + shown(loaded));
    }

  private:
    std::string name_;
};

// Passes if the address was opened at any time in the recorded list, not just last. The comparison
// is exact, so a differing trailing slash counts as another address.
class OpenedCheck final : public Check {
  public:
    explicit OpenedCheck(std::string url) : url_(std::move(url)) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        const auto& opened = run.runtime()->application().openedUrls();
        if (std::find(opened.begin(), opened.end(), url_) != opened.end()) return Outcome::passed();
        // Kept apart so that the failure does not end in an empty list.
        if (opened.empty()) return Outcome::failed("no link was opened");
        std::string list;
        for (const std::string& u : opened)
            list += (list.empty() ? "" : ", ") + shown(u);
        return Outcome::failed("opened " + list);
    }

  private:
    std::string url_;
};

// Looks at the request to quit that the runtime holds, so the runtime must still exist when this
// is evaluated.
class QuitCheck final : public Check {
  public:
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        if (run.runtime()->quitRequested()) return Outcome::passed();
        return Outcome::failed("the game did not ask to quit");
    }
};

// A number the running game has, such as the time scale or the listener volume.
template <class Read>
class NumberCheck final : public Check {
  public:
    // What is read comes from the template argument and what is accepted from the match, so a new
    // number needs just a small reader type and a line in the parser.
    explicit NumberCheck(NumberMatch match) : match_(match) {}
    Outcome evaluate(ScenarioRun& run) const override {
        if (auto stop = requireRunning(run)) return *stop;
        // The reader is created on the spot and so must be default-constructible and hold no
        // state. The runtime is dereferenced here, which the running test above allows.
        const double actual = Read{}(*run.runtime());
        if (match_.test(actual)) return Outcome::passed();
        return Outcome::failed("got " + formatNumber(actual));
    }

  private:
    NumberMatch match_;
};

// Used as a type argument of NumberCheck. The call takes a non-const runtime and returns double,
// the type the match tests.
struct ReadTimeScale {
    double operator()(engine::Runtime& r) const { return r.clock().timeScale; }
};
struct ReadVolume {
    double operator()(engine::Runtime& r) const { return r.listener().volume(); }
};

// [info|warning|error] "TEXT": a level only when a text follows it.
std::optional<engine::LogLevel> takeLevel(WordCursor& words) {
    // With a single word left, that word has to be the text, even if it reads like a level. So a
    // line whose text is "error" can still be looked for, and the word is not used up as a level.
    if (words.remaining() < 2) return std::nullopt;
    for (engine::LogLevel level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
        if (words.nextIs(engine::levelName(level))) {
            (void)words.take("a log level");
            return level;
        }
    }
    // No level word was found and nothing was taken, so the next word is still there to be read as
    // the text.
    return std::nullopt;
}

// Closes the line before building the check. Callers may take words inside the argument list,
// since arguments are evaluated before the body runs and so before words.end().
template <class C, class... Args>
CheckPtr make(WordCursor& words, Args&&... args) {
    words.end();
    return std::make_unique<C>(std::forward<Args>(args)...);
}

}  // namespace

// Compares the name with each condition in turn and returns null, with no word taken, when none
// fits.
CheckPtr parseGameCondition(const std::string& name, WordCursor& words) {
    if (name == "prefs") {
        std::string key = words.takeText("a preference key");
        if (words.nextIs("absent")) {
            (void)words.take("absent");
            // The empty optional is what PrefsCheck understands as "must be absent".
            return make<PrefsCheck>(words, std::move(key), std::nullopt);
        }
        // Comparisons are allowed here, as in an expectation on a field.
        FieldValue value = takeFieldValue(words, true);
        // The store's kinds are int, float and text, so true, false or null could never match.
        // Refusing them while parsing reports the line itself instead of a failed expectation.
        if (value.kind == FieldValue::Kind::Bool || value.kind == FieldValue::Kind::Null)
            throw ParseError("a saved value is a number, a comparison, a quoted text or absent");
        return make<PrefsCheck>(words, std::move(key), std::move(value));
    }
    if (name == "log" || name == "log-prefix") {
        // The optional level must be taken before the text, because it stands in front of it.
        std::optional<engine::LogLevel> level = takeLevel(words);
        std::string text =
            words.takeText(name == "log" ? "the log line's text" : "the text's start");
        return make<LogLineCheck>(words, level, std::move(text), name == "log-prefix");
    }
    // Text and count are taken in separate statements to fix their order; as two arguments of one
    // call they could be evaluated in either order.
    if (name == "log-count") {
        std::string text = words.takeText("the log line's text");
        NumberMatch count = words.takeMatch("a number of lines");
        return make<LogCountCheck>(words, std::move(text), count);
    }
    if (name == "no-log") return make<NoLogCheck>(words, words.takeText("the log line's text"));
    if (name == "scene") return make<SceneCheck>(words, words.takeText("a scene name"));
    if (name == "opened") return make<OpenedCheck>(words, words.takeText("a web link"));
    if (name == "quit") return make<QuitCheck>(words);
    if (name == "timescale")
        return make<NumberCheck<ReadTimeScale>>(words, words.takeMatch("the time scale"));
    if (name == "volume")
        return make<NumberCheck<ReadVolume>>(words, words.takeMatch("the listener volume"));
    return nullptr;
}

}  // namespace app::scenario

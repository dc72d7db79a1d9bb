// Set-up of the simulated ad and consent networks: each line changes one knob, for the running
// game at once and for every start after it.

#include <functional>
#include <limits>

#include <fmt/format.h>

#include "app/scenario/ad_words.h"
#include "app/scenario/scenario_run.h"
#include "app/scenario/steps.h"

namespace app::scenario {

namespace {

using kits::ads::AdSimulationSettings;
using Change = std::function<void(AdSimulationSettings&)>;

// Carries one change to the settings as a function and hands it to the run when the step executes,
// so parsing alone alters nothing.
class ChangeAds final : public Step {
  public:
    explicit ChangeAds(Change change) : change_(std::move(change)) {}
    Outcome run(ScenarioRun& run) const override {
        run.changeAds(change_);
        return Outcome::done();
    }

  private:
    Change change_;
};

// Ends the line before building the step, so callers must have taken all their words by then. The
// function is kept after the parser returns, which is why the callers' lambdas capture by value.
StepPtr change(WordCursor& words, Change change) {
    words.end();
    return std::make_unique<ChangeAds>(std::move(change));
}

// ok|fail (or ok|error) [CODE "MESSAGE"]: an error code and its message, both or neither.
AdSimulationSettings::Outcome takeCodedOutcome(WordCursor& words, std::string_view failure) {
    AdSimulationSettings::Outcome outcome;
    outcome.ok = words.takeChoice({"ok", failure}) == "ok";
    // Without a code the outcome keeps its default code and message.
    if (words.atEnd()) return outcome;
    // Once a code is present the message is required. `fail 3 "no network"` gives ok false, code 3
    // and that message; the same pair is also accepted after `ok`.
    outcome.code = int(words.takeInteger("an error code", std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    outcome.message = words.takeQuoted("the error's message");
    return outcome;
}

// WORD-FOR-OK|WORD-FOR-FAILURE ["ERROR TEXT"]
AdSimulationSettings::Outcome takeTextOutcome(WordCursor& words, std::string_view success,
                                              std::string_view failure, std::string_view what) {
    AdSimulationSettings::Outcome outcome;
    outcome.ok = words.takeChoice({success, failure}) == success;
    // The text is optional and is kept whichever of the two words came first.
    if (!words.atEnd()) outcome.message = words.takeQuoted(what);
    return outcome;
}

double takeSeconds(WordCursor& words) {
    const double seconds = words.takeDuration("a number of seconds", true);
    // Zero is allowed; only values below it are refused.
    if (seconds < 0) throw ParseError("a number of seconds cannot be negative");
    return seconds;
}

// The last return stands for "not-required", the one remaining word in parseConsent's choice list.
kits::ads::ConsentStatus consentStatusNamed(const std::string& name) {
    if (name == "unknown") return kits::ads::ConsentStatus::Unknown;
    if (name == "required") return kits::ads::ConsentStatus::Required;
    if (name == "obtained") return kits::ads::ConsentStatus::Obtained;
    return kits::ads::ConsentStatus::NotRequired;
}

// The last return stands for "fail", the one remaining word in parseConsent's list.
AdSimulationSettings::Choice consentChoiceNamed(const std::string& name) {
    if (name == "obtained") return AdSimulationSettings::Choice::Obtained;
    if (name == "required") return AdSimulationSettings::Choice::Required;
    return AdSimulationSettings::Choice::Fail;
}

}  // namespace

StepPtr parseAds(WordCursor& words) {
    // The choice list limits the word to these six, so the code after the last `if` handles "open"
    // without testing for it.
    const std::string what =
        words.takeChoice({"init", "fill", "latency", "view", "viewer", "open"});
    if (what == "init") {
        const bool first = words.takeChoice({"first", "video"}) == "first";
        const AdSimulationSettings::Outcome outcome = takeCodedOutcome(words, "fail");
        return change(words, [first, outcome](AdSimulationSettings& s) {
            (first ? s.firstInit : s.videoInit) = outcome;
        });
    }
    if (what == "fill") {
        // "all" comes back as an empty optional, which the change below reads as every format.
        const std::optional<kits::ads::AdFormat> format = takeAdFormat(words, "all");
        const AdSimulationSettings::Outcome outcome =
            takeTextOutcome(words, "yes", "no", "the load error's text");
        return change(words, [format, outcome](AdSimulationSettings& s) {
            // A format's numeric value is its index in the array. `fill all no` overwrites all
            // entries, so a later line for a single format can make an exception, while the
            // reverse order would lose it.
            if (format)
                s.fill[size_t(*format)] = outcome;
            else
                s.fill.fill(outcome);
        });
    }
    // Both words take a single duration and differ only in the setting that receives it.
    if (what == "latency" || what == "view") {
        const double seconds = takeSeconds(words);
        const bool latency = what == "latency";
        return change(words, [latency, seconds](AdSimulationSettings& s) {
            (latency ? s.latencySeconds : s.viewSeconds) = seconds;
        });
    }
    if (what == "viewer") {
        const bool earns = words.takeChoice({"earn", "skip"}) == "earn";
        return change(words, [earns](AdSimulationSettings& s) { s.viewerEarns = earns; });
    }
    // Without an alternative word takeAdFormat either returns a format or reports an error, so the
    // result can be dereferenced. "open" therefore has to name one format and does not accept
    // "all".
    const kits::ads::AdFormat format = *takeAdFormat(words);
    const AdSimulationSettings::Outcome outcome =
        takeTextOutcome(words, "ok", "fail", "the error's text");
    return change(words,
                  [format, outcome](AdSimulationSettings& s) { s.open[size_t(format)] = outcome; });
}

// Follows the same pattern as parseAds: the first word selects a setting, the rest of the line
// gives its value, and "choice" is what remains after the last `if`.
StepPtr parseConsent(WordCursor& words) {
    const std::string what = words.takeChoice({"state", "update", "form", "load", "choice"});
    if (what == "state") {
        const kits::ads::ConsentStatus state = consentStatusNamed(
            words.takeChoice({"unknown", "not-required", "required", "obtained"}));
        return change(words, [state](AdSimulationSettings& s) { s.consentState = state; });
    }
    if (what == "update" || what == "load") {
        // The failure word is "error" here, where the ad `init` line uses "fail"; the optional
        // code and message are read the same way.
        const AdSimulationSettings::Outcome outcome = takeCodedOutcome(words, "error");
        const bool update = what == "update";
        return change(words, [update, outcome](AdSimulationSettings& s) {
            (update ? s.consentUpdate : s.consentLoad) = outcome;
        });
    }
    if (what == "form") {
        const bool available = words.takeChoice({"available", "unavailable"}) == "available";
        return change(words,
                      [available](AdSimulationSettings& s) { s.consentFormAvailable = available; });
    }
    // This sets the outcome of the consent form, separate from the starting status set by `state`,
    // and it has "fail" as a possible result.
    const AdSimulationSettings::Choice choice =
        consentChoiceNamed(words.takeChoice({"obtained", "required", "fail"}));
    return change(words, [choice](AdSimulationSettings& s) { s.consentChoice = choice; });
}

}  // namespace app::scenario

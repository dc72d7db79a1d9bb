// Lines whose subsystem the game does not have yet. Their words are read as the final grammar
// has them, so a malformed line is still reported as such; a well-formed one is refused.

#include <fmt/format.h>

#include "app/scenario/steps.h"
#include "app/scenario/target.h"

namespace app::scenario {

namespace {

class UnavailableStep final : public Step {
  public:
    explicit UnavailableStep(std::string what) : what_(std::move(what)) {}
    Outcome run(ScenarioRun&) const override { return Outcome::unrunnable(notAvailable(what_)); }

  private:
    std::string what_;
};

class UnavailableCheck final : public Check {
  public:
    explicit UnavailableCheck(std::string what) : what_(std::move(what)) {}
    Outcome evaluate(ScenarioRun&) const override {
        return Outcome::unrunnable(notAvailable(what_));
    }

  private:
    std::string what_;
};

CheckPtr refuse(WordCursor& words, std::string what) {
    words.end();
    return std::make_unique<UnavailableCheck>(std::move(what));
}

void takeCount(WordCursor& words, std::string_view what) {
    (void)words.takeMatch(what);
}

}  // namespace

std::string notAvailable(std::string_view what) {
    return fmt::format("not available yet: {}", what);
}

StepPtr unavailableStep(std::string what) {
    return std::make_unique<UnavailableStep>(std::move(what));
}

CheckPtr parseUnavailableCondition(const std::string& name, WordCursor& words) {
    if (name == "event" || name == "no-event" || name == "event-count") {
        (void)words.takeText("an event name");
        if (name == "event-count") takeCount(words, "a number of events");
        return refuse(words, "analytics events (expect " + name + ")");
    }
    if (name == "events") {
        (void)words.takeText("an event name");
        while (!words.atEnd())
            (void)words.takeText("an event name");
        return refuse(words, "analytics events (expect events)");
    }
    if (name == "banner") {
        (void)words.takeChoice({"left", "right", "medium"});
        (void)words.takeChoice({"visible", "hidden", "none"});
        return refuse(words, "the simulated ad networks (expect banner)");
    }
    if (name == "showing") {
        (void)words.takeChoice({"banner-left", "banner-right", "banner-medium", "interstitial",
                                "menu-interstitial", "rewarded", "rewarded-interstitial",
                                "video-interstitial", "video-rewarded", "nothing"});
        return refuse(words, "the simulated ad networks (expect showing)");
    }
    if (name == "consent-shown") {
        takeCount(words, "a number of times");
        return refuse(words, "the simulated consent kit (expect consent-shown)");
    }
    return nullptr;
}

}  // namespace app::scenario

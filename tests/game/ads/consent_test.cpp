// The consent flow over the simulated consent kit, and the analytics events' names.

#include "ads_fixture.h"
#include "game/ads/mervok_logs_handler.h"

namespace game::test {
namespace {

using engine::LogLevel;
using Choice = kits::ads::AdSimulationSettings::Choice;
using kits::ads::ConsentStatus;
using Lines = std::vector<std::string>;

// Consent is requested through a boot option, so the settings that steer the simulated kit have to
// be in place before run is called.
class Consent : public AdsTest {
  protected:
    // Three simulated seconds leave room for more than one showing of the form, which the case
    // that stays Required depends on.
    void run() {
        boot({.consent = true});
        advance(3);
    }
    [[nodiscard]] int shown() { return network().consentShownCount(); }
};

// Sets no consent state, so it rests on the default of the simulation settings.
TEST_F(Consent, AUserOutsideTheAreaIsNeverShownTheForm) {
    run();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(linesSince(0, LogLevel::Error), Lines{});
}

// The count is a range because a form that leaves consent required comes back repeatedly, and how
// often depends on timing within the run.
struct ShowCase {
    const char* name;
    Choice choice;
    int shownAtLeast;
    int shownAtMost;
};

class RequiredConsent : public Consent, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RequiredConsent, TheFormIsShownForAsLongAsConsentIsRequired) {
    const ShowCase& c = GetParam();
    settings().consentState = ConsentStatus::Required;
    settings().consentChoice = c.choice;
    run();
    EXPECT_GE(shown(), c.shownAtLeast);
    EXPECT_LE(shown(), c.shownAtMost);
    // Applies to the row whose form fails to show as well, so that failure must leave no Error
    // line.
    EXPECT_EQ(linesSince(0, LogLevel::Error), Lines{});
}

// Equal bounds demand an exact count: 1 and 1 means shown once and not again. The bounds 2 and 100
// require at least one repeat while still catching a form that reopens without pause.
INSTANTIATE_TEST_SUITE_P(
    Choices, RequiredConsent,
    ::testing::Values(ShowCase{"ObtainedThenStoredNotShownAgain", Choice::Obtained, 1, 1},
                      ShowCase{"StillRequiredShownAgain", Choice::Required, 2, 100},
                      ShowCase{"FormFailsToShowSilently", Choice::Fail, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain line must be logged at a level other than Error, because the Error list has to hold
// just the longer line. That one repeats the message and the code: "FormError 2: Network error."
// followed by "Network error. 2".
TEST_F(Consent, AFailedUpdateLogsTwoLinesAndLoadsNoForm) {
    settings().consentState = ConsentStatus::Required;
    settings().consentUpdate = {false, 2, "Network error."};
    run();
    EXPECT_TRUE(loggedExactly("FormError 2: Network error."));
    EXPECT_EQ(linesSince(0, LogLevel::Error),
              Lines{"FormError 2: Network error. Network error. 2"});
    EXPECT_EQ(shown(), 0);
}

TEST_F(Consent, AFormThatFailsToLoadLogsOneErrorLine) {
    settings().consentState = ConsentStatus::Required;
    // The update succeeds here and only the load fails, so the error is logged once, without the
    // repeated message and code of a failed update.
    settings().consentLoad = {false, 1, "Form unavailable."};
    run();
    EXPECT_EQ(linesSince(0, LogLevel::Error), Lines{"FormError 1: Form unavailable."});
    EXPECT_EQ(shown(), 0);
}

// Required consent alone does not lead to a load. An unavailable form ends the flow quietly, with
// no Error line.
TEST_F(Consent, NoFormIsLoadedWhenNoneIsAvailable) {
    settings().consentState = ConsentStatus::Required;
    settings().consentFormAvailable = false;
    run();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(linesSince(0, LogLevel::Error), Lines{});
}

// Builds on the plain game fixture, since the event helpers are static and need no ads manager.
class Analytics : public GameTest {
  protected:
    // Collects the names in the order the platform recorded them, so the comparison also checks
    // the sending order.
    [[nodiscard]] std::vector<std::string> sent() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : runtime.platform().sentEvents().entries())
            names.push_back(e.name);
        return names;
    }
};

// Free text passes through with its spaces. The level helpers join their parts, so "Career" and 10
// become "LevelFail_Career_Level_10".
TEST_F(Analytics, EventsAreSentByTheirNamesUnchanged) {
    MervokLogsHandler::ShowLog("SlctdLvl0");
    MervokLogsHandler::ShowLog("LvlCmpltNo is 0");
    MervokLogsHandler::MissionOrLevelStartedEventLog("M", 3);
    MervokLogsHandler::MissionOrLevelFailEventLog("Career", 10);
    MervokLogsHandler::MissionOrLevelCompletedEventLog("", 0);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"SlctdLvl0", "LvlCmpltNo is 0", "LevelStarted_M_Level_3",
                                        "LevelFail_Career_Level_10", "LevelComplete__Level_0"}));
}

}  // namespace
}  // namespace game::test

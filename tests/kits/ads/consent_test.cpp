// The consent kit: the information update, the form load, and what a shown form does with the
// user's choice.

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace kits::ads::test {
namespace {

using Lines = std::vector<std::string>;
using Choice = AdSimulationSettings::Choice;

// The returned callback runs frames after this call has ended, so it copies the name; the world it
// holds by reference must still be alive then. No error is heard as "NAME ok".
std::function<void(std::optional<FormError>)> heardAs(AdsWorld& world, std::string name) {
    return [&world, name](std::optional<FormError> error) {
        world.hear(name + (error ? " " + error->toString() : " ok"));
    };
}

TEST(AdsConsent, BeforeAnUpdateNothingIsKnown) {
    AdsWorld world;
    // Set to something other than Unknown, so the answer below shows that the state stays hidden
    // until an update has succeeded.
    world.settings().consentState = ConsentStatus::Required;
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::isConsentFormAvailable());
}

TEST(AdsConsent, AnUpdateReportsAfterTheLatencyAndThenTellsTheStateAndTheForm) {
    // An empty outcome is a success. A failure with code 0 and no message is reported with the
    // defaults, code 1 and "Internal error."; a code and message that are given come through
    // unchanged.
    const struct {
        const char* name;
        AdSimulationSettings::Outcome update;
        bool formAvailable;
        std::string heard;
        ConsentStatus status;
        bool available;
    } cases[] = {
        {"ok", {}, true, "update ok", ConsentStatus::Required, true},
        {"ok, no form", {}, false, "update ok", ConsentStatus::Required, false},
        {"error",
         {false, 0, ""},
         true,
         "update FormError 1: Internal error.",
         ConsentStatus::Unknown,
         false},
        {"error with code",
         {false, 2, "Network error."},
         true,
         "update FormError 2: Network error.",
         ConsentStatus::Unknown,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        world.settings().consentState = ConsentStatus::Required;
        world.settings().consentUpdate = c.update;
        world.settings().consentFormAvailable = c.formAvailable;
        ConsentInformation::update({}, heardAs(world, "update"));
        // One frame short of the latency: 0.25 s is 16 frames of 1/64 s. The callback and the new
        // status must both wait for the sixteenth.
        world.frames(15);
        EXPECT_TRUE(world.heard.empty());
        EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
        world.frames(1);
        EXPECT_EQ(world.heard, Lines{c.heard});
        // A failed update leaves the status Unknown and reports no form, although both error cases
        // have a form available.
        EXPECT_EQ(ConsentInformation::consentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::isConsentFormAvailable(), c.available);
    }
}

TEST(AdsConsent, TheStateKnobTakesEffectAtOnceAfterAnUpdate) {
    AdsWorld world;
    // The callback may be null when the caller does not need the answer.
    ConsentInformation::update({}, nullptr);
    world.frames(16);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
    // The status is not a copy taken by the update: after one success, a changed setting shows
    // without another update or frame.
    world.settings().consentState = ConsentStatus::Obtained;
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
}

TEST(AdsConsent, AFormLoadGivesAFormOrAnError) {
    const struct {
        AdSimulationSettings::Outcome load;
        std::string heard;
    } cases[] = {
        {{}, "form"},
        {{false, 0, ""}, "FormError 1: Internal error."},
        {{false, 5, "No form for this app."}, "FormError 5: No form for this app."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        AdsWorld world;
        world.settings().consentLoad = c.load;
        // Exactly one of form and error must arrive. Any other combination is heard as "both or
        // neither", which matches no case.
        ConsentForm::load([&world](std::unique_ptr<ConsentForm> form, std::optional<FormError> e) {
            world.hear(form && !e ? "form" : e && !form ? e->toString() : "both or neither");
        });
        // The answer must not come from inside the load call, even when it is an error.
        EXPECT_TRUE(world.heard.empty());
        world.frames(16);
        EXPECT_EQ(world.heard, Lines{c.heard});
    }
}

TEST(AdsConsent, AShownFormAppliesTheUsersChoiceWhenDismissed) {
    // With Required the form is shown and dismissed without an error, yet consent is still
    // missing. With Fail it never comes up: the count stays 0, the state is unchanged, and the
    // error arrives through the same dismissal callback.
    const struct {
        Choice choice;
        std::string heard;
        int shown;
        ConsentStatus after;
    } cases[] = {
        {Choice::Obtained, "dismissed ok", 1, ConsentStatus::Obtained},
        {Choice::Required, "dismissed ok", 1, ConsentStatus::Required},
        {Choice::Fail, "dismissed FormError 3: The form could not be shown.", 0,
         ConsentStatus::Required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        AdsWorld world;
        world.settings().consentState = ConsentStatus::Required;
        world.settings().consentChoice = c.choice;
        ConsentInformation::update({}, nullptr);
        std::unique_ptr<ConsentForm> form;
        ConsentForm::load([&form](std::unique_ptr<ConsentForm> loaded, std::optional<FormError>) {
            form = std::move(loaded);
        });
        // The update and the load were asked for together and take 16 frames each, so one wait
        // covers both.
        world.frames(16);
        ASSERT_TRUE(form);
        form->show(heardAs(world, "dismissed"));
        // The count changes during show() itself, while the dismissal and the choice wait for the
        // latency. That is why the status is still Required just below.
        EXPECT_EQ(world.simulation().consentShownCount(), c.shown);
        EXPECT_TRUE(world.heard.empty());
        EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
        world.frames(16);
        EXPECT_EQ(world.heard, Lines{c.heard});
        EXPECT_EQ(ConsentInformation::consentStatus(), c.after);
        // The choice is written back into the settings, so a test that reads the knob later finds
        // the user's answer there.
        EXPECT_EQ(world.settings().consentState, c.after);
    }
}

TEST(AdsConsent, AFormShowsOnceAndEachShownFormCounts) {
    AdsWorld world;
    world.settings().consentChoice = Choice::Required;
    std::vector<std::unique_ptr<ConsentForm>> forms;
    // Passed to two loads and therefore copied; both copies hold the same vector by reference, so
    // the forms end up side by side.
    auto keep = [&forms](std::unique_ptr<ConsentForm> form, std::optional<FormError>) {
        forms.push_back(std::move(form));
    };
    ConsentForm::load(keep);
    ConsentForm::load(keep);
    world.frames(16);
    ASSERT_EQ(forms.size(), 2u);
    // Three shows of two forms count as two. The repeated show is refused through its own
    // callback, in its turn between the others, and does not disturb the first show's answer.
    forms[0]->show(heardAs(world, "first"));
    forms[0]->show(heardAs(world, "again"));
    forms[1]->show(heardAs(world, "second"));
    world.frames(16);
    EXPECT_EQ(world.heard, (Lines{"first ok", "again FormError 3: The form has already been shown.",
                                  "second ok"}));
    EXPECT_EQ(world.simulation().consentShownCount(), 2);
}

}  // namespace
}  // namespace kits::ads::test

/*
 * Runs a loading panel whose progress depends only on elapsed time, and checks its label, its
 * pauses and what it finishes in the menu when it closes. Activating the panel resets its
 * progress, and waitFor then moves it on. The tests compare two values: the progress itself and a
 * shown value that follows behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/registry.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test::MenuShape;
using test::MenuTest;

class FakeLoadingTest : public MenuTest {
  protected:
    // The speed is in percent per second: 50 fills the panel in 2 s, while 2 needs 50 s plus the
    // pauses.
    void startAt(float speed) {
        MenuShape shape;
        shape.loadingSpeed = speed;
        startMenu(shape);
    }
    // The panel's run-time state, read as the scenario runner reads it.
    [[nodiscard]] engine::Json state(const char* field) const {
        // The field is found by its name as a string, so renaming it in the panel breaks these
        // tests at run time, not at compile time.
        const FakeLoading& panel = loading();
        return panel.type().field(field)->read(panel);
    }
    [[nodiscard]] float fake() const { return state("fakePercentage").get<float>(); }
    [[nodiscard]] float shown() const { return state("realPercentage").get<float>(); }
    [[nodiscard]] bool running() const { return state("isLoading").get<bool>(); }
    [[nodiscard]] int labelPercent() const {
        const std::string& label = text("/Canvas/FakeLoading/Label");
        EXPECT_EQ(label.rfind("Loading... ", 0), 0u) << label;
        EXPECT_EQ(label.back(), '%') << label;
        // The prefix is 11 characters long, so the number starts at index 11, and stoi stops at
        // the percent sign.
        return std::stoi(label.substr(11));
    }
    [[nodiscard]] bool panelUp() const { return active("/Canvas/FakeLoading"); }
};

TEST_F(FakeLoadingTest, AtFiftyPercentASecondThePanelClosesAfterTwoSecondsAtAboutTwenty) {
    startAt(50);
    menu().OnClickmenuStart();
    waitFor(1.9);
    EXPECT_TRUE(panelUp());
    waitFor(0.2);
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(labelPercent(), 20);
    EXPECT_NEAR(component<engine::Slider>("/Canvas/FakeLoading/Bar").value(), 0.2f, 0.01f);
    // The progress ran past both marks, but the shown value got only to about 20, so neither pause
    // was triggered.
    EXPECT_FALSE(state("reached45Percent").get<bool>());
    EXPECT_FALSE(state("reached90Percent").get<bool>());
    EXPECT_FALSE(menu().MenuToGarage);
    EXPECT_TRUE(active("/GarageView"));
}

TEST_F(FakeLoadingTest, AtTwoPercentASecondItPausesAtFortyFiveAndNinety) {
    startAt(2);
    menu().OnClickmenuStart();
    // Progress 22.5 s to 45 %, 2 s pause, 22.5 s to 90 %, 3 s pause, 5 s to 100 %.
    double pausedSeconds = 0;
    int pauses = 0;
    bool wasRunning = true;
    // The limit is 56 s of frames, one more than the expected 55, so a stuck panel ends the loop
    // and fails below.
    for (int frame = 0; frame < 56 * 60 && panelUp(); ++frame) {
        waitFor(1.0 / 60.0);
        if (!panelUp()) break;
        EXPECT_LE(shown(), fake());
        EXPECT_LE(labelPercent(), int(fake() + 0.5f)) << "the label never runs ahead";
        if (!running()) {
            pausedSeconds += 1.0 / 60.0;
            // Counts a pause only on its first frame; the time above adds up over all its frames.
            if (wasRunning) {
                ++pauses;
                EXPECT_NEAR(shown(), pauses == 1 ? 45 : 90, 0.5) << pauses;
            }
        }
        wasRunning = running();
    }
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(pauses, 2);
    EXPECT_NEAR(pausedSeconds, 5, 0.1);
    EXPECT_NEAR(engine::Time::time(), 55, 0.1);
    EXPECT_EQ(labelPercent(), 100);
}

TEST_F(FakeLoadingTest, TheLabelFreezesDuringAPause) {
    startAt(2);
    menu().OnClickmenuStart();
    waitFor(23);
    EXPECT_FALSE(running());
    EXPECT_EQ(labelPercent(), 45);
    waitFor(1);
    EXPECT_EQ(labelPercent(), 45);
    // Now at 25 s, half a second past the pause that ran from 22.5 to 24.5 s, so progress is near
    // 46.
    waitFor(1);
    EXPECT_TRUE(running());
    EXPECT_GT(fake(), 45.5f);
}

TEST_F(FakeLoadingTest, ReactivatingWhileItRunsStartsAgainFromZero) {
    // 10 s is before the first pause, and 48 s falls in the second, which runs from 47 to 50 s.
    for (const double restartAt : {10.0, 23.0 /* inside the first pause */, 48.0}) {
        SCOPED_TRACE(restartAt);
        startAt(2);
        menu().OnClickmenuStart();
        waitFor(restartAt);
        object("/Canvas/FakeLoading").setActive(false);
        object("/Canvas/FakeLoading").setActive(true);
        EXPECT_EQ(fake(), 0);
        EXPECT_EQ(shown(), 0);
        EXPECT_TRUE(running());
        EXPECT_FALSE(state("reached45Percent").get<bool>());
        EXPECT_FALSE(state("reached90Percent").get<bool>());
        waitFor(1);
        EXPECT_NEAR(fake(), 2, 0.05) << "no pause carries over";
        // Makes 55.5 s since the restart, just over the 55 s of a full run.
        waitFor(54.5);
        EXPECT_FALSE(panelUp());
    }
}

TEST_F(FakeLoadingTest, TheBannerOperationResumesAPause) {
    startAt(2);
    menu().OnClickmenuStart();
    waitFor(23);
    ASSERT_FALSE(running());
    // At 23 s the pause has about 1.5 s left, and this call ends it early.
    loading().ShowMediumbannerAd();
    EXPECT_TRUE(running());
    loading().HideMediumbannerAd();
    EXPECT_TRUE(running());
}

TEST_F(FakeLoadingTest, ACompletionWithBothSwitchesSetFinishesBoth) {
    addAdManager();
    startAt(50);
    menu().MenuToGarage = true;
    menu().GarageToMenu = true;
    object("/Canvas/FakeLoading").setActive(true);
    // Cleared after the activation, so the two hide requests counted below come from the
    // completion, one for each switch.
    ads->requests.clear();
    waitFor(2.1);
    EXPECT_FALSE(menu().MenuToGarage);
    EXPECT_FALSE(menu().GarageToMenu);
    EXPECT_EQ(ads->count("HideMediunBanner"), 2);
    EXPECT_TRUE(active("/GarageCam"));
}

TEST_F(FakeLoadingTest, WithNoMainMenuThePanelWarnsAndStillHides) {
    startAt(50);
    runtime.destroy(menu());
    // Lets a frame pass so that the menu is gone before the panel looks for it.
    frames(1);
    ASSERT_FALSE(MyMenu::instance);
    object("/Canvas/FakeLoading").setActive(true);
    waitFor(2.1);
    EXPECT_FALSE(panelUp());
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "no main menu to tell that the loading ended"));
}

}  // namespace
}  // namespace game

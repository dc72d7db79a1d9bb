/*
 * Exercises the level list on its panel in the menu scene: which levels are open, what a pick
 * stores and highlights, and how the next button leads to the gameplay scene. Stored level keys
 * decide the locks when the list is shown, so tests write them before opening the panel. A pick
 * goes through LevelClick, and next then asks for an interstitial whose callback does the actual
 * loading. Without an ad manager that callback never comes, and the menu stays as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/scene_loader/loading_screen.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test::MenuTest;

class LevelListTest : public MenuTest {
  protected:
    // The menu started before, then the level list opened (and started) by its button.
    void openLevelList() {
        startMenu();
        // The scene builds this panel inactive, so the list on it cannot start before this
        // activation. The frame after it lets the start-up finish.
        object("/Canvas/LvlsPanel").setActive(true);
        frames(1);
    }
    // A lock is drawn or not through its image's enabled flag; the Lock object itself is not
    // switched.
    [[nodiscard]] bool locked(int level) const {
        return component<engine::Image>("/Canvas/LvlsPanel/Lock" + std::to_string(level)).enabled();
    }
    [[nodiscard]] engine::Button& button(int level) const {
        return component<engine::Button>("/Canvas/LvlsPanel/Level" + std::to_string(level));
    }
    // The 4 matches the default level count in MenuShape.
    [[nodiscard]] std::vector<bool> highlights() const {
        std::vector<bool> shown;
        for (int n = 0; n < 4; ++n)
            shown.push_back(active("/Canvas/LvlsPanel/Clicked" + std::to_string(n)));
        return shown;
    }
};

TEST_F(LevelListTest, OnAFreshInstallOnlyTheFirstLevelIsOpen) {
    openLevelList();
    EXPECT_EQ(prefs().getInt(keys::levels(0)), 1);
    EXPECT_FALSE(locked(0));
    // The scene creates the level buttons with interactable off, so the list must have turned this
    // one on.
    EXPECT_TRUE(button(0).interactable);
    for (int n = 1; n < 4; ++n) {
        EXPECT_TRUE(locked(n)) << n;
        EXPECT_FALSE(button(n).interactable) << n;
    }
}

TEST_F(LevelListTest, OnlyAStoredOneUnlocksALevel) {
    const struct {
        // The value must equal 1; being non-zero is not enough, as 2 and -1 show.
        int stored;
        bool unlocked;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().setInt(keys::levels(2), c.stored);
        // Builds a new scene for each round. In one scene, a button opened by the first case would
        // stay pressable, as a later test shows.
        openLevelList();
        EXPECT_EQ(locked(2), !c.unlocked);
        EXPECT_EQ(button(2).interactable, c.unlocked);
    }
}

TEST_F(LevelListTest, ALevelCompletedInPlayIsOpenWhenTheMenuComesBack) {
    prefs().setInt(keys::levels(1), 1);  // as the gameplay scene stores on completing level 0
    // This flag makes the menu open the level list by itself, so no panel is activated here.
    prefs().setInt(keys::kMenuAfterLvlCmplt, 1);
    startMenu();
    frames(1);
    EXPECT_TRUE(active("/Canvas/LvlsPanel"));
    EXPECT_FALSE(locked(0));
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(button(1).interactable);
    EXPECT_TRUE(locked(2));
}

TEST_F(LevelListTest, ALevelShownOpenKeepsItsButtonWhileThePanelLives) {
    prefs().setInt(keys::levels(1), 1);
    openLevelList();
    prefs().setInt(keys::levels(1), 0);
    object("/Canvas/LvlsPanel").setActive(false);
    // Showing the panel again redraws the locks from the preferences, but it does not turn a
    // button's interactable flag back off.
    object("/Canvas/LvlsPanel").setActive(true);
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(button(1).interactable);
}

TEST_F(LevelListTest, APickHighlightsOneLevelStoresItAndShowsNext) {
    openLevelList();
    EXPECT_FALSE(active("/Canvas/LvlsPanel/Next"));
    // Picking 3 before 1 checks that the earlier highlight goes out and the stored level is
    // overwritten.
    levelList().LevelClick(3);
    levelList().LevelClick(1);
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 1);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(active("/Canvas/LvlsPanel/Next"));
    EXPECT_EQ(events(), (std::vector<std::string>{"SlctdLvl3", "SlctdLvl1"}));
}

TEST_F(LevelListTest, LockedLevelButtonsCannotBePressed) {
    openLevelList();
    EXPECT_FALSE(button(2).press());
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 0);
    // getInt gives 0 for a missing key as well as for a stored level 0, so hasKey is what tells
    // the two apart.
    EXPECT_FALSE(prefs().hasKey(keys::kLevelSelected));
    // press() runs the onClick wired in the scene, so this also checks that the button passes its
    // own index.
    EXPECT_TRUE(button(0).press());
    EXPECT_EQ(events(), std::vector<std::string>{"SlctdLvl0"});
    EXPECT_TRUE(prefs().hasKey(keys::kLevelSelected));
}

TEST_F(LevelListTest, ReopeningHidesNextButKeepsThePickAndItsHighlight) {
    openLevelList();
    levelList().LevelClick(2);
    object("/Canvas/LvlsPanel").setActive(false);
    object("/Canvas/LvlsPanel").setActive(true);
    EXPECT_FALSE(active("/Canvas/LvlsPanel/Next"));
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 2);
}

TEST_F(LevelListTest, WithNoAdManagerNextChangesNothing) {
    openLevelList();
    levelList().LevelClick(0);
    // Mode 1 is stored because the loading path writes 0, so an unwanted run of it would show.
    prefs().setInt(keys::kMode, 1);
    levelList().next();
    frames(2);
    EXPECT_FALSE(active("/Loading"));
    EXPECT_EQ(component<kits::LoadingScreen>("/Loading/Screen").sceneName, "");
    EXPECT_EQ(prefs().getInt(keys::kMode), 1);
}

TEST_F(LevelListTest, NextStartsTheGameplaySceneAfterTheInterstitialInLevelPlay) {
    addAdManager();
    openLevelList();
    levelList().LevelClick(1);
    prefs().setInt(keys::kMode, 1);  // a test drive was chosen before
    ads->requests.clear();

    // next does no more than ask for the ad. Loading panel, scene name and mode change in
    // AfterAdActiveLoading, which endInterstitial triggers.
    levelList().next();
    EXPECT_EQ(ads->requests, std::vector<std::string>{"PlayIntAd AfterAdActiveLoading unscaled"});
    EXPECT_FALSE(active("/Loading"));

    ads->endInterstitial();
    EXPECT_EQ(ads->requests.back(), "ShowMediumBannerAd");
    EXPECT_TRUE(active("/Loading"));
    EXPECT_EQ(component<kits::LoadingScreen>("/Loading/Screen").sceneName, "OffroadBusGamePlay");
    EXPECT_EQ(prefs().getInt(keys::kMode), 0);
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 1);
}

TEST_F(LevelListTest, ListsShorterThanTheLevelsAreWarnedAboutAndSkipped) {
    openLevelList();
    // Levels keeps four entries while these two lists drop to three, so index 3 is missing from
    // both. CheckLevel and LevelClick must warn, skip it and still handle the rest.
    levelList().lockImage.pop_back();
    levelList().ClickedLvl.pop_back();
    levelList().CheckLevel();
    levelList().LevelClick(1);
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "lockImage has no entry 3 (3 entries); skipped"));
    EXPECT_TRUE(
        logged(engine::LogLevel::Warning, "ClickedLvl has no entry 3 (3 entries); skipped"));
    EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(LevelListTest, ALoadingScreenMissingFromTheSceneIsAnError) {
    addAdManager();
    openLevelList();
    // An object that exists but carries no LoadingScreen component. The error appears once the
    // ad's callback tries to load.
    levelList().loadingSceneName = &object("/Canvas/MenuPanel");
    levelList().next();
    ads->endInterstitial();
    EXPECT_TRUE(logged(engine::LogLevel::Error,
                       "cannot load scene \"OffroadBusGamePlay\": loadingSceneName holds no "
                       "loading screen"));
}

}  // namespace
}  // namespace game

/*
 * Runs the garage screen in a menu scene built in memory by calling the methods behind its
 * buttons, then checks the preferences, the scene's objects and the log. Start-up reads the saved
 * state, so a test stores what it needs first, opens the garage, and then steps, buys or picks a
 * mode. The visible buses and spec sheets are read as vectors of flags, so that a single
 * comparison shows both that the right one is on and that the others are off. Preferences outlive
 * a reopened garage, which is why looping tests reset keys between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/core/coin_text_animator.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test::MenuTest;

// Has to equal the number of default prices in MenuShape, because openGarage builds the default
// scene and the helpers look up Bus0 to Bus4 by path.
constexpr int kBuses = 5;  // prices 0, 500, 1200, 3000, 8000

class GarageTest : public MenuTest {
  protected:
    // Past the first run, so that the balance is only what a test stores.
    void openGarage(int cash = 0) {
        // Both keys go in before startMenu, as start-up has already run when that call returns.
        // Opening the garage again without an argument writes 0 over the stored balance.
        prefs().setInt(keys::kOnceAdded, 1);
        prefs().setInt(keys::kCash, cash);
        startMenu();
    }
    [[nodiscard]] std::vector<bool> shownBuses() const { return shown("/Garage/Cars/Bus"); }
    [[nodiscard]] std::vector<bool> shownSpecs() const { return shown("/Garage/Specs/Specs"); }
    // Reads each object's own active flag at prefix plus index, such as /Garage/Cars/Bus0.
    [[nodiscard]] std::vector<bool> shown(const std::string& prefix) const {
        std::vector<bool> on;
        for (int n = 0; n < kBuses; ++n)
            on.push_back(active(prefix + std::to_string(n)));
        return on;
    }
    // The expected vector with one entry set: only(2) is {false, false, true, false, false}. The
    // index is not checked, so it must lie in 0 to kBuses - 1.
    [[nodiscard]] static std::vector<bool> only(int bus) {
        std::vector<bool> on(kBuses, false);
        on[size_t(bus)] = true;
        return on;
    }
    // Lock, buy button and price shown, select button hidden: a bus that is not owned.
    void expectLocked(bool locked) const {
        EXPECT_EQ(active("/Garage/Lock"), locked);
        EXPECT_EQ(active("/Garage/Buy"), locked);
        EXPECT_EQ(active("/Garage/Price"), locked);
        EXPECT_EQ(active("/Garage/Select"), !locked);
    }
    // Counts presses, not a target index, so it lands on `bus` only if the garage opened on bus 0.
    // From bus 2, stepTo(2) would reach bus 4.
    void stepTo(int bus) {
        for (int n = 0; n < bus; ++n)
            garage().Nxtbtn();
    }
};

// This test stores no car key, so the ownership of bus 0 must come from start-up itself. Volume
// 0.4 and time scale 0 are set beforehand to show that start-up applies the first and resets the
// second to 1.
TEST_F(GarageTest, FirstRunShowsTheFirstBusOwnedAndSelected) {
    prefs().setFloat(keys::kSoundVolume, 0.4f);
    engine::Time::setTimeScale(0);
    openGarage();
    EXPECT_EQ(prefs().getInt(keys::car(0)), 1);
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 0);
    EXPECT_EQ(shownBuses(), only(0));
    EXPECT_EQ(shownSpecs(), only(0));
    expectLocked(false);
    EXPECT_FALSE(active("/Garage/Prev"));
    EXPECT_TRUE(active("/Garage/Next"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(runtime.listener().volume(), 0.4f);
    EXPECT_EQ(SelectionManager::instance.get(), &garage());
}

TEST_F(GarageTest, TheBusOnShowStandsOnTheSpawnPointWithTheCameraAtItsPoint) {
    openGarage();
    garage().Nxtbtn();
    // Bus 1 takes camera point 1, which the scene places at x = 10 * 1 with a yaw of 30 * 1, hence
    // the 10 and 30 below. The 45 is the yaw of the spawn point.
    const engine::Transform& bus = object("/Garage/Cars/Bus1").transform();
    const engine::Transform& spawn = object("/Garage/Spawn").transform();
    EXPECT_NEAR(bus.localPosition().x, spawn.localPosition().x, 1e-5);
    EXPECT_NEAR(bus.localPosition().z, spawn.localPosition().z, 1e-5);
    EXPECT_NEAR(bus.localEulerAngles().y, 45, 1e-3);
    const engine::Transform& cam = object("/Garage/Cam").transform();
    EXPECT_NEAR(cam.position().x, 10, 1e-4);
    EXPECT_NEAR(cam.eulerAngles().y, 30, 1e-3);
    // The scene turns playOnAwake off, so a playing system means the garage started it.
    EXPECT_TRUE(component<engine::ParticleSystem>("/Garage/Particles").isPlaying());
}

TEST_F(GarageTest, ABusNotOwnedShowsItsPriceAndKeepsTheLastOwnedSelected) {
    openGarage();
    garage().Nxtbtn();
    EXPECT_EQ(shownBuses(), only(1));
    EXPECT_EQ(shownSpecs(), only(1));
    expectLocked(true);
    EXPECT_EQ(text("/Garage/PriceLabel"), "500");
    // Two values part ways here: the saved selection stays on the owned bus 0 while
    // SelectedCarIndex follows the bus on show.
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 0);
    EXPECT_EQ(garage().SelectedCarIndex, 1);
    EXPECT_TRUE(active("/Garage/Prev"));
    EXPECT_TRUE(logged(engine::LogLevel::Info, "SelectedCarIndex1"));
    EXPECT_TRUE(logged(engine::LogLevel::Info, "else"));
}

TEST_F(GarageTest, EveryOwnedBusShownBecomesTheSelectedVehicle) {
    // Bus 1 on the way is not owned and leaves the selection at 0. Bus 2 takes it over, and the
    // step on to bus 3, again not owned, leaves it at 2.
    prefs().setInt(keys::car(2), 1);
    openGarage();
    stepTo(2);
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 2);
    expectLocked(false);
    garage().Nxtbtn();
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 2);
}

TEST_F(GarageTest, BuyingNeedsAtLeastThePrice) {
    const struct {
        int cash;
        bool bought;
        int left;
    } cases[] = {{1200, true, 0}, {1199, false, 1199}, {5000, true, 3800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        // Undoes the purchase of the round before. With bus 2 still owned and selected, the garage
        // would open on it and stepTo(2) would end on bus 4.
        prefs().deleteKey(keys::car(2));
        prefs().setInt(keys::kSelectedVehicle, 0);
        openGarage(c.cash);
        stepTo(2);
        garage().Buy_car();
        EXPECT_EQ(cash(), c.left);
        EXPECT_EQ(prefs().getInt(keys::car(2)), c.bought ? 1 : 0);
        EXPECT_EQ(active("/Garage/NotEnough"), !c.bought);
        EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), c.bought ? 2 : 0);
        expectLocked(!c.bought);
        const auto& counter = *CoinTextAnimator::instance;
        EXPECT_EQ(counter.currentCoins, c.left) << "the labels count down to the balance";
        // currentCoins holds the final balance at once, while the label needs some frames to count
        // its way there.
        waitFor(0.5);
        EXPECT_EQ(text("/Canvas/Coins"), std::to_string(c.left));
    }
}

TEST_F(GarageTest, ABusWonMeanwhileIsNotPaidForAgain) {
    openGarage(9000);
    stepTo(4);
    expectLocked(true);
    // Stored after the garage has drawn the lock, so Buy_car must look at the preference again.
    // With 9000 in hand the price of 8000 could be paid, and a second payment would show as 1000
    // left.
    prefs().setInt(keys::car(4), 1);  // the calendar's last day gives this bus
    garage().Buy_car();
    EXPECT_EQ(cash(), 9000);
    EXPECT_FALSE(active("/Garage/NotEnough"));
    expectLocked(false);
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 4);
}

TEST_F(GarageTest, NextAtTheLastBusOnlySetsThePriceLabel) {
    openGarage();
    stepTo(kBuses - 1);
    EXPECT_FALSE(active("/Garage/Next"));
    // Emptied so that the 8000 found below must have been written by this press and not by the
    // step before.
    component<engine::Text>("/Garage/PriceLabel").text = "";
    garage().Nxtbtn();
    EXPECT_EQ(garage().SelectedCarIndex, kBuses - 1);
    EXPECT_EQ(shownBuses(), only(kBuses - 1));
    EXPECT_EQ(text("/Garage/PriceLabel"), "8000");
    EXPECT_FALSE(active("/Garage/Next"));
}

TEST_F(GarageTest, SteppingBackToTheFirstBusHidesPreviousLockBuyAndPrice) {
    openGarage();
    // Starting two buses in, the first press back lands on bus 1, where both arrows show, and the
    // second on bus 0.
    stepTo(2);
    garage().Prvbtn();
    EXPECT_TRUE(active("/Garage/Next"));
    EXPECT_TRUE(active("/Garage/Prev"));
    garage().Prvbtn();
    EXPECT_EQ(shownBuses(), only(0));
    EXPECT_FALSE(active("/Garage/Prev"));
    expectLocked(false);
    EXPECT_EQ(text("/Garage/PriceLabel"), "0");
    garage().Prvbtn();
    EXPECT_EQ(garage().SelectedCarIndex, 0) << "no wrap-around";
}

TEST_F(GarageTest, TheGarageOpensOnTheSavedBus) {
    prefs().setInt(keys::car(2), 1);
    prefs().setInt(keys::kSelectedVehicle, 2);
    openGarage();
    EXPECT_EQ(shownBuses(), only(2));
    EXPECT_TRUE(active("/Garage/Prev"));
    EXPECT_TRUE(active("/Garage/Next"));
    expectLocked(false);
}

TEST_F(GarageTest, ASavedBusOutsideTheListOpensOnTheFirstWithAWarning) {
    // The two values just outside the valid indices 0 to 4.
    for (const int saved : {kBuses, -1}) {
        SCOPED_TRACE(saved);
        engine::log().clearCapture();
        prefs().setInt(keys::kSelectedVehicle, saved);
        openGarage();
        EXPECT_EQ(shownBuses(), only(0));
        EXPECT_TRUE(logged(engine::LogLevel::Warning,
                           "saved \"SelectedVehicle\" = " + std::to_string(saved) +
                               " is outside Cars (5 entries); showing bus 0"));
        // The fallback is also saved, replacing the bad index.
        EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 0);
    }
}

TEST_F(GarageTest, TheModeIsStoredHighlightedAndOnlyModeOneOpensItsLoading) {
    const struct {
        int mode;
        bool loading;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    // Mode 2 is stored like the others but lights nothing, since the scene lists two highlights.
    openGarage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Mode 1 opens this panel, and it would still be open in the round for mode 2.
        object("/Garage/Loading").setActive(false);
        garage().OnClickMode(c.mode);
        EXPECT_EQ(prefs().getInt(keys::kMode), c.mode);
        EXPECT_EQ(events().back(), "SlctdMod" + std::to_string(c.mode));
        EXPECT_EQ(active("/Garage/Mode0"), c.mode == 0);
        EXPECT_EQ(active("/Garage/Mode1"), c.mode == 1);
        garage().OnClickNext();
        EXPECT_EQ(active("/Garage/Loading"), c.loading);
    }
}

TEST_F(GarageTest, TheHiddenCoinButtonPaysFromItsThirtiethPress) {
    openGarage(100);
    // Presses 1 to 29 pay nothing. The 30th adds 5000, giving 5100, and so does the 31st, giving
    // 10100.
    for (int press = 1; press <= 29; ++press)
        garage().Buycoin();
    EXPECT_EQ(cash(), 100);
    garage().Buycoin();
    EXPECT_EQ(cash(), 5100);
    garage().Buycoin();
    EXPECT_EQ(cash(), 10100);
    EXPECT_EQ(CoinTextAnimator::instance->currentCoins, 100) << "the counter is not told";
}

TEST_F(GarageTest, TheGaragesAdButtonsAskForAdsOnlyWithAnAdManager) {
    openGarage();
    // No expectation follows these two presses: they must simply return with no ad manager there.
    garage().Back();
    garage().PlayrewardVideo();

    addAdManager();
    openGarage();
    // Drops what start-up asked for, so the list below holds the four presses alone.
    ads->requests.clear();
    garage().Back();
    garage().PlayAd();
    garage().PlayopenWorld();
    garage().PlayrewardVideo();
    // The double space marks an empty callback name: the three interstitials have no follow-up,
    // whereas the video names AfterRewardedAd.
    EXPECT_EQ(ads->requests,
              (std::vector<std::string>{"PlayIntAd  unscaled", "PlayIntAd  unscaled",
                                        "PlayIntAd  unscaled", "PlayRewAD AfterRewardedAd"}));
    ads->grantReward();
    EXPECT_EQ(cash(), 500) << "the garage's video pays what the menu's video pays";
    ads->grantReward();
    EXPECT_EQ(cash(), 1000) << "once per granted video";
}

TEST_F(GarageTest, TheButtonSoundPlaysOnTheGaragesOwnSource) {
    openGarage();
    garage().PlayBtnSound();
    // ASSERT ends the test here if nothing was played, before entries()[0] is read.
    ASSERT_EQ(runtime.platform().playedSounds().size(), 1u);
    EXPECT_EQ(runtime.platform().playedSounds().entries()[0].clip, "MenuClick");
}

}  // namespace
}  // namespace game

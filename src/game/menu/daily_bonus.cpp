/*
 * Supplies the display and the rewards for the calendar it derives from. The base class decides
 * when a day can be claimed and calls the overrides here; payReward() then sends the day to coins
 * or to a bus. Coins go to the saved cash as well as to the pop-up, and a bus is recorded as a
 * preference flag of 1.
 */
#include "game/menu/daily_bonus.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/scene_switches.h"
#include "game/menu/claim_time.h"
#include "game/menu/my_menu.h"

namespace game {

namespace {

// Coins of each day; 0 for the days that give a bus. Day 5 pays what its pop-up shows.
constexpr int kCoinsOfDay[DailyRewardCalendar::kDays] = {1000, 2000, 0, 3000, 4000, 5500, 0};

// Days count from 0, so this is the third day of the cycle.
constexpr int kDayOfFirstBus = 2;
constexpr int kFirstBus = 3;
constexpr int kDayOfSecondBus = 6;
constexpr int kSecondBus = 4;

}  // namespace

void DailyBonus::DisplayTime(float t) {
    if (timeText) timeText->text = countdownText(t);
}

void DailyBonus::showCloseButton(bool on) {
    switchObject(CloseBtn, on);
}

void DailyBonus::showCountdownLabel(bool on) {
    if (timeText) timeText->setEnabled(on);
}

void DailyBonus::payReward(int day) {
    // Day 2 only sets the flag of bus 3, while day 6 goes through giveBus(), which also opens the
    // pop-up.
    if (day == kDayOfFirstBus) {
        runtime().prefs().setInt(keys::car(kFirstBus), 1);
    } else if (day == kDayOfSecondBus) {
        giveBus(kSecondBus);
    } else {
        // The day indexes the table directly; ClaimReward() has already refused anything outside 0
        // to 6.
        payCoins(kCoinsOfDay[day]);
    }
}

void DailyBonus::payCoins(int coins) {
    switchObject(rEwardPanel, true);
    if (AdmobHandler* ads = menuAdManager()) ads->ShowMediumBannerAd();
    if (rewardtxt) rewardtxt->text = std::to_string(coins);
    rewardAmount = coins;
    // The cash is added before the counter is looked up, so a missing counter loses the animation
    // but not the coins.
    DatabaseSaver::Instance().addCash(coins);
    if (auto* counter = gameObject().getComponent<CoinTextAnimator>())
        countUp(*counter, coins);
    else
        warn_(fmt::format("{}: no coin counter on this object to count {} coins on",
                          describeOwner(*this), coins));
}

void DailyBonus::giveBus(int bus) {
    switchObject(rEwardPanel, true);
    if (AdmobHandler* ads = menuAdManager()) ads->ShowMediumBannerAd();
    if (rewardtxt) rewardtxt->text = "DOUBLE BUS";
    rewardAmount = 0;
    runtime().prefs().setInt(keys::car(bus), 1);
}

void describe(engine::Type<DailyBonus>& t) {
    using D = DailyBonus;
    // Naming the base brings in the calendar's own fields and operations, among them ClaimReward.
    t.base<DailyRewardCalendar>()
        .field("rEwardPanel", &D::rEwardPanel)
        .field("CloseBtn", &D::CloseBtn)
        .field("timeText", &D::timeText)
        .field("rewardtxt", &D::rewardtxt)
        .field("rewardAmount", &D::rewardAmount);
}

}  // namespace game

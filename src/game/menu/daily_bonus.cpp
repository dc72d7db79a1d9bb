/*
 * Turns a claimed calendar day into a payout and shows it. The base calendar decides when a day
 * can be claimed and calls payReward, which branches to coins or a bus; both open the pop-up first
 * and then save the gain. The remaining overrides let the calendar drive the countdown, its label
 * and the close button. The claim is already saved when payReward runs, so the saved day marks may
 * have been reset by then.
 */
#include "game/menu/daily_bonus.h"

#include <fmt/format.h>

#include <string>

#include "engine/audio/audio_source.h"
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

// Days count from 0 and must match the zero entries of kCoinsOfDay: day 5 pays 5500 coins, while
// days 2 and 6 never reach the table.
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
    // A missing audio source costs only the sound; the reward is still paid.
    if (auto* source = gameObject().getComponent<engine::AudioSource>())
        source->playOneShot(claimSound);
    else
        warn_(fmt::format("{}: no audio source on this object to play claimSound on",
                          describeOwner(*this)));
    if (day == kDayOfFirstBus) {
        giveBus(kFirstBus, "NEW BUS");
    } else if (day == kDayOfSecondBus) {
        giveBus(kSecondBus, "DOUBLE BUS");
    } else {
        // The index needs no check here because ClaimReward turns away days outside 0 to 6.
        payCoins(kCoinsOfDay[day]);
    }
}

void DailyBonus::showRewardPopup(const std::string& amount, const std::string& what) {
    switchObject(rEwardPanel, true);
    if (AdmobHandler* ads = menuAdManager()) ads->ShowMediumBannerAd();
    if (rewardtxt) rewardtxt->text = amount;
    if (rewardWhat) rewardWhat->text = what;
}

void DailyBonus::payCoins(int coins) {
    showRewardPopup(std::to_string(coins), "COINS");
    rewardAmount = coins;
    DatabaseSaver::Instance().addCash(coins);
    // The cash is already added at this point, so a missing counter loses only the count-up.
    if (auto* counter = gameObject().getComponent<CoinTextAnimator>())
        countUp(*counter, coins);
    else
        warn_(fmt::format("{}: no coin counter on this object to count {} coins on",
                          describeOwner(*this), coins));
}

// A bus day announces the bus by name, the first one as well as the second.
void DailyBonus::giveBus(int bus, const char* headline) {
    showRewardPopup(headline, busName(bus));
    // Clears the coins of an earlier claim, which would otherwise still stand here after a bus
    // day.
    rewardAmount = 0;
    runtime().prefs().setInt(keys::car(bus), 1);
}

std::string DailyBonus::busName(int bus) {
    // Without a name the bus is numbered from 1, so bus 3 reads "BUS 4".
    if (!hasEntry(*this, warn_, "busNames", busNames.size(), bus))
        return "BUS " + std::to_string(bus + 1);
    return busNames[size_t(bus)];
}

void describe(engine::Type<DailyBonus>& t) {
    using D = DailyBonus;
    t.base<DailyRewardCalendar>()
        .field("rEwardPanel", &D::rEwardPanel)
        .field("CloseBtn", &D::CloseBtn)
        .field("timeText", &D::timeText)
        .field("rewardtxt", &D::rewardtxt)
        .field("rewardAmount", &D::rewardAmount)
        .field("rewardWhat", &D::rewardWhat)
        .field("busNames", &D::busNames)
        .field("claimSound", &D::claimSound);
}

}  // namespace game

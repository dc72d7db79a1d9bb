/*
 * Pays a fixed coin amount for the claimed day and shows it on the reward panel; the base class
 * decides when a day is due.
 */
#include "game/menu/my_daily_reward.h"

#include <string>

#include "game/core/database_saver.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// Indexed from zero: day 0 pays 1000 and day 6 pays 5000, so payReward needs a day from 0 to 6.
constexpr int kCoinsOfDay[DailyRewardCalendar::kDays] = {1000, 1500, 2000, 2500, 3000, 3500, 5000};

}  // namespace

void MyDailyReward::LoadAD() {}

void MyDailyReward::back() {}

void MyDailyReward::payReward(int day) {
    const int coins = kCoinsOfDay[day];
    DatabaseSaver::Instance().addCash(coins);
    switchObject(RewardPanel, true);
    if (RewardText) RewardText->text = std::to_string(coins);
}

void describe(engine::Type<MyDailyReward>& t) {
    using M = MyDailyReward;
    t.base<DailyRewardCalendar>()
        .field("RewardPanel", &M::RewardPanel)
        .field("RewardText", &M::RewardText)
        .operation("LoadAD", &M::LoadAD)
        .operation("back", &M::back);
}

}  // namespace game

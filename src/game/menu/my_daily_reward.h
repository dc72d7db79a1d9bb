#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/menu/daily_reward_calendar.h"

namespace game {

// The plain calendar: coins on all seven days, paid into the wallet and shown on its pop-up,
// with no close button, no countdown label, no count on the coin labels and no banner.
class MyDailyReward final : public DailyRewardCalendar {
  public:
    engine::Ref<engine::GameObject> RewardPanel;
    engine::Ref<engine::Text> RewardText;

    // Bound to buttons; they do nothing.
    void LoadAD();
    void back();

  private:
    friend void describe(engine::Type<MyDailyReward>& t);

    // The countdown is shown nowhere.
    void DisplayTime(float) override {}
    void payReward(int day) override;
};

void describe(engine::Type<MyDailyReward>& t);

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/audio/clip_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/menu/daily_reward_calendar.h"

namespace game {

// The calendar with a close button, a countdown label and a reward pop-up. It pays coins on
// five days, counted on the coin counter of its own object, bus 3 on day 2 and bus 4 on day 6;
// the pop-up says what was won, the bus by its name.
class DailyBonus final : public DailyRewardCalendar {
  public:
    engine::Ref<engine::GameObject> rEwardPanel;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> rewardtxt;
    // The coins of the last claim; 0 for a bus.
    int rewardAmount = 0;
    // The pop-up's line under rewardtxt: what was won, "COINS" or the bus by name.
    engine::Ref<engine::Text> rewardWhat;
    // The buses' names as the player knows them, by bus number.
    std::vector<std::string> busNames;
    // Played on this object's audio source at every claim.
    engine::ClipRef claimSound;

  private:
    friend void describe(engine::Type<DailyBonus>& t);

    void DisplayTime(float t) override;
    void showCloseButton(bool on) override;
    void showCountdownLabel(bool on) override;
    void payReward(int day) override;

    void payCoins(int coins);
    void giveBus(int bus, const char* headline);
    void showRewardPopup(const std::string& amount, const std::string& what);
    [[nodiscard]] std::string busName(int bus);
};

void describe(engine::Type<DailyBonus>& t);

}  // namespace game

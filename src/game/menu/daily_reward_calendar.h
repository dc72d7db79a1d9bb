#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/platform/device_clock.h"
#include "engine/reflect/type.h"
#include "game/menu/menu_support.h"

namespace game {

// The seven-day reward calendar that DailyBonus and MyDailyReward share: one day's reward can
// be claimed at a time, the next one once 24 hours have passed since the last claim on the
// device's local clock. Missed days are not lost, and never skipped: however long the player
// stays away, the next claim is the next day. After the seventh day the cycle starts again.
// All of its state is in the preference store ("Day" + n, "lastClaimedDay", "clicked",
// "LastClaimed", "Timepassed"); the view is rebuilt at every start. The variants differ in
// the close button and countdown label they show and in the rewards they pay.
//
// An unreadable "LastClaimed" is warned about and counts as no claim yet. A clock set back
// before the last claim makes nothing due, and the countdown then shows the full wait.
class DailyRewardCalendar : public engine::Component {
  public:
    static constexpr int kDays = 7;

    std::vector<engine::Ref<engine::GameObject>> ClaimBtns;
    std::vector<engine::Ref<engine::GameObject>> aCTIVATEDrEWARDiMG;
    std::vector<engine::Ref<engine::GameObject>> Claimed;
    engine::Ref<engine::GameObject> ThisPanel;

  protected:
    engine::LocalTime currentDate;
    engine::LocalTime LastClaimed;
    engine::LocalTime oldDate;

  public:
    // Seconds to the next claim, counted down at each physics step while positive.
    float timeRemaining = 0;

    DailyRewardCalendar();

    void start() override;
    void fixedUpdate() override;

    void Check();
    void ClaimedRewardDays();
    void activeCalimedOnes();
    void ClaimReward(int i);
    void ClaimedCheck(int x);

  protected:
    virtual void DisplayTime(float t) = 0;
    // The variant's close button and countdown label, where it has them.
    virtual void showCloseButton(bool /*on*/) {}
    virtual void showCountdownLabel(bool /*on*/) {}
    virtual void payReward(int day) = 0;

    // At start: the day due at a position advanced in an earlier run gets its button back.
    void offerAdvancedDay();
    // The claim button and the claimable highlight of `day`.
    void offerDay(int day);
    [[nodiscard]] engine::GameObject* dayEntry(
        std::string_view list, const std::vector<engine::Ref<engine::GameObject>>& items, int day);

    WarnOnce warn_;

  private:
    // "LastClaimed" read back, or the earliest time when there is none or it cannot be read.
    [[nodiscard]] engine::LocalTime savedClaimTime();
    [[nodiscard]] engine::LocalTime now() const;
};

void describe(engine::Type<DailyRewardCalendar>& t);

}  // namespace game

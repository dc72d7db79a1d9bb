#include "game/menu/daily_reward_calendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/menu/claim_time.h"

namespace game {

namespace {

// The last day of the cycle: a claim made while the position is past the day before it ends
// the cycle.
constexpr int kLastDay = DailyRewardCalendar::kDays - 1;

}  // namespace

DailyRewardCalendar::DailyRewardCalendar()
    : currentDate(earliestClaimTime()),
      LastClaimed(earliestClaimTime()),
      oldDate(earliestClaimTime()) {}

engine::LocalTime DailyRewardCalendar::now() const {
    return runtime().deviceClock().now();
}

void DailyRewardCalendar::start() {
    timeRemaining -= runtime().prefs().getFloat(keys::kTimepassed);

    oldDate = savedClaimTime();

    Check();
    offerAdvancedDay();
    ClaimedRewardDays();
    activeCalimedOnes();
}

// Check offers a day only in the step that advances the position to it; a run that ended before
// that day was claimed leaves "clicked" at 1, so the day gets its button back here. The last day
// needs it most: it never opens the panel by itself.
void DailyRewardCalendar::offerAdvancedDay() {
    engine::PreferenceStore& prefs = runtime().prefs();
    if (prefs.getInt(keys::day(0)) != 1 || prefs.getInt(keys::kClicked) != 1) return;
    if (!claimIsDue(secondsBetween(oldDate, now()))) return;
    const int position = prefs.getInt(keys::kLastClaimedDay);
    if (position >= 0 && position <= kLastDay) offerDay(position);
}

engine::LocalTime DailyRewardCalendar::savedClaimTime() {
    const std::string saved = runtime().prefs().getString(keys::kLastClaimed);
    // At start oldDate still holds the constructor's far past, so nothing saved means the first
    // claim is due at once.
    if (saved.empty()) return oldDate;
    if (std::optional<engine::LocalTime> parsed = parseClaimTime(saved)) return *parsed;
    warn_(fmt::format(
        "{}: saved \"{}\" = \"{}\" is not a date and time of the form YYYY-MM-DD HH:MM:SS; "
        "taken as no claim yet",
        describeOwner(*this), keys::kLastClaimed, saved));
    return oldDate;
}

void DailyRewardCalendar::fixedUpdate() {
    Check();
}

void DailyRewardCalendar::Check() {
    engine::PreferenceStore& prefs = runtime().prefs();
    currentDate = now();
    const double span = secondsBetween(oldDate, currentDate);

    if (timeRemaining > 0) {
        timeRemaining -= engine::Time::deltaTime();
        // A clock set back counts as no time passed: the next start then waits the whole day.
        prefs.setFloat(keys::kTimepassed, float(std::max(span, 0.0)));
        DisplayTime(timeRemaining);
    }

    const bool due = claimIsDue(span);

    // Day 0 marked as claimed means a cycle is under way; otherwise the cycle has yet to begin and
    // the position is offered without moving it.
    if (prefs.getInt(keys::day(0)) == 1) {
        if (!due) return;
        timeRemaining = 0;
        // kClicked at 1 means the position has already moved for this wait. Without this test,
        // each fixed update would skip another day until the player claims.
        if (prefs.getInt(keys::kClicked) == 1) return;
        // After day 2 is claimed the saved position is 2, so the next due check stores 3 and
        // offers day 3.
        const int position = prefs.getInt(keys::kLastClaimedDay) + 1;
        prefs.setInt(keys::kLastClaimedDay, position);
        if (position <= kLastDay) offerDay(position);
        prefs.setInt(keys::kClicked, 1);
    } else {
        if (!due) return;
        // Repeated on each check while due, which is harmless because it only switches the same
        // objects on again.
        offerDay(prefs.getInt(keys::kLastClaimedDay));
    }
}

// The last day never opens the panel by itself; its button is there when the player opens it.
void DailyRewardCalendar::ClaimedRewardDays() {
    currentDate = now();
    const double span = secondsBetween(oldDate, currentDate);
    const int position = runtime().prefs().getInt(keys::kLastClaimedDay);
    // Positions 0 to 5 may open the panel, and only when a claim is due.
    if (position > kLastDay - 1 || !claimIsDue(span)) return;
    offerDay(position);
    if (ThisPanel) ThisPanel->setActive(true);
    showCountdownLabel(false);
    showCloseButton(false);
}

// Only shows: a marker is never hidden here.
void DailyRewardCalendar::activeCalimedOnes() {
    for (int n = 0; n < kDays; ++n)
        if (runtime().prefs().getInt(keys::day(n)) == 1)
            if (engine::GameObject* marker = dayEntry("Claimed", Claimed, n))
                marker->setActive(true);
}

void DailyRewardCalendar::ClaimReward(int i) {
    if (i < 0 || i > kLastDay) {
        warn_(fmt::format("{}: there is no calendar day {} to claim (days are 0 to {})",
                          describeOwner(*this), i, kLastDay));
        return;
    }
    engine::PreferenceStore& prefs = runtime().prefs();

    // For day 0 this mark is also what switches Check() over to advancing the position.
    prefs.setInt(keys::day(i), 1);

    if (engine::GameObject* highlight = dayEntry("aCTIVATEDrEWARDiMG", aCTIVATEDrEWARDiMG, i))
        highlight->setActive(false);
    if (engine::GameObject* marker = dayEntry("Claimed", Claimed, i)) marker->setActive(true);
    showCloseButton(true);

    // Lets Check() move the position once more after the coming wait.
    prefs.setInt(keys::kClicked, 0);

    LastClaimed = now();
    prefs.setString(keys::kLastClaimed, claimTimeText(LastClaimed));

    showCountdownLabel(true);
    timeRemaining = float(kClaimIntervalSeconds);

    // Tests the saved position before it is overwritten. At 6 the cycle ends: the position returns
    // to 0 and the marks of all seven days are cleared, including the one just set. Otherwise the
    // claimed day becomes the position.
    if (prefs.getInt(keys::kLastClaimedDay) > kLastDay - 1) {
        prefs.setInt(keys::kLastClaimedDay, 0);
        for (int n = 0; n < kDays; ++n)
            prefs.setInt(keys::day(n), 0);
    } else {
        prefs.setInt(keys::kLastClaimedDay, i);
    }

    // Restarts the wait in memory. With the old time still in place, the next Check() would find a
    // claim due and move on at once.
    ClaimedCheck(i);

    // Comes last, so the claim is already recorded when the reward is paid.
    payReward(i);
}

void DailyRewardCalendar::ClaimedCheck(int x) {
    oldDate = now();
    if (engine::GameObject* button = dayEntry("ClaimBtns", ClaimBtns, x)) button->setActive(false);
}

void DailyRewardCalendar::offerDay(int day) {
    // Button and highlight are looked up separately, so a missing entry in one list does not keep
    // the other from showing.
    if (engine::GameObject* button = dayEntry("ClaimBtns", ClaimBtns, day)) button->setActive(true);
    if (engine::GameObject* highlight = dayEntry("aCTIVATEDrEWARDiMG", aCTIVATEDrEWARDiMG, day))
        highlight->setActive(true);
}

engine::GameObject* DailyRewardCalendar::dayEntry(
    std::string_view list, const std::vector<engine::Ref<engine::GameObject>>& items, int day) {
    return entryOf(*this, warn_, list, items, day);
}

void describe(engine::Type<DailyRewardCalendar>& t) {
    using D = DailyRewardCalendar;
    t.field("ClaimBtns", &D::ClaimBtns)
        .field("aCTIVATEDrEWARDiMG", &D::aCTIVATEDrEWARDiMG)
        .field("Claimed", &D::Claimed)
        .field("ThisPanel", &D::ThisPanel)
        .field("timeRemaining", &D::timeRemaining)
        .operation("Check", &D::Check)
        .operation("ClaimedRewardDays", &D::ClaimedRewardDays)
        .operation("activeCalimedOnes", &D::activeCalimedOnes)
        .operation("ClaimReward", &D::ClaimReward)
        .operation("ClaimedCheck", &D::ClaimedCheck);
}

}  // namespace game

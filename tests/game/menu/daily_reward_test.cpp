/*
 * Drives both variants of a seven-day reward calendar through a started menu, and checks the
 * panel, the balance and the saved keys against each other. A test either plays claims through
 * ClaimReward or writes the saved keys itself, then starts the menu again, as a start works out
 * from those keys and the clock which day is on offer. Saved keys and clock therefore have to be
 * set before startCalendar. The clock is moved by hand, while frames and physics steps refresh the
 * countdown and can also bring a day due without a new start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/reflect/registry.h"
#include "game/core/coin_text_animator.h"
#include "game/menu/daily_bonus.h"
#include "game/menu/my_daily_reward.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test::CalendarKind;
using test::MenuShape;
using test::MenuTest;

// Goes to advanceClockHours, which takes hours; the calendar's own times are in seconds, so the
// same day appears there as 86400.
constexpr double kDay = 24;  // hours

class CalendarTest : public MenuTest {
  protected:
    // A menu start past its first run, so that only the calendar changes the balance.
    void startCalendar(CalendarKind kind = CalendarKind::DailyBonus, float sceneTime = 86400) {
        // Written on each start, because tests call prefs().deleteAll() between rounds, which
        // removes these two keys as well. A deleteAll() after this call would be too late for the
        // running menu.
        prefs().setInt(keys::kOnceAdded, 1);
        prefs().setInt(keys::kPolicy, 1);
        MenuShape shape;
        shape.calendar = kind;
        shape.calendarTime = sceneTime;
        startMenu(shape);
        kind_ = kind;
    }
    // The store as it is after days 0 to `lastDay` were claimed, the last `hoursAgo` ago.
    void seedClaimedThrough(int lastDay, double hoursAgo) {
        // Keys above `lastDay` are left as they are, so clear the store first when an earlier
        // round may have set them. Callers pass 0 or more; for day 0 they skip the seeding
        // altogether.
        for (int n = 0; n <= lastDay; ++n)
            prefs().setInt(keys::day(n), 1);
        prefs().setInt(keys::kLastClaimedDay, lastDay);
        // 0 is what a claim leaves behind; the key reads 1 once the following day has been put on
        // offer.
        prefs().setInt(keys::kClicked, 0);
        // Whole seconds are enough, since the saved text holds no fractions: 25 hours become 90000
        // seconds.
        const auto claimed = clock->now() - std::chrono::seconds(int64_t(hoursAgo * 3600));
        prefs().setString(keys::kLastClaimed, claimTimeText(claimed));
    }
    // Plays days 0 to `lastDay`, one claim a day, each on a fresh start of the menu.
    void claimDaysThrough(int lastDay, CalendarKind kind = CalendarKind::DailyBonus) {
        // The clock moves before each claim but the first, so it still stands at the last claim on
        // return. Callers add their own wait from there: `lastDay` 3 moves it 72 hours in all. The
        // ASSERT leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (int d = 0; d <= lastDay; ++d) {
            if (d > 0) advanceClockHours(kDay);
            startCalendar(kind);
            ASSERT_TRUE(offered(d)) << d;
            calendar().ClaimReward(d);
        }
    }

    // Looks the component up by the type both variants share, so one test body can run on either;
    // bonus() below is for DailyBonus starts only.
    [[nodiscard]] DailyRewardCalendar& calendar() const {
        return component<DailyRewardCalendar>("/Calendar");
    }
    [[nodiscard]] DailyBonus& bonus() const { return component<DailyBonus>("/Calendar"); }
    // The button decides the answer, and the glow has to agree with it. A mismatch is recorded as
    // a failure without stopping the test.
    [[nodiscard]] bool offered(int day) const {
        const std::string n = std::to_string(day);
        const bool button = active("/DailyPanel/Claim" + n);
        EXPECT_EQ(active("/DailyPanel/Glow" + n), button) << "day " << day;
        return button;
    }
    // Comparing the whole list also proves that no other day is on offer; an empty list means
    // nothing is due.
    [[nodiscard]] std::vector<int> offeredDays() const {
        std::vector<int> days;
        for (int d = 0; d < 7; ++d)
            if (offered(d)) days.push_back(d);
        return days;
    }
    [[nodiscard]] bool panelOpen() const { return active("/DailyPanel"); }
    // Asks whether the text component is enabled, not whether its object is active, as the label
    // is hidden by switching off the component alone.
    [[nodiscard]] bool countdownShown() const {
        return component<engine::Text>("/DailyPanel/Time").enabled();
    }
    [[nodiscard]] const std::string& countdown() const { return text("/DailyPanel/Time"); }
    [[nodiscard]] float timeRemaining() const { return calendar().timeRemaining; }
    // Returns the stored numbers in day order, so a test can compare the whole cycle at once.
    [[nodiscard]] std::vector<int> claimedKeys() {
        std::vector<int> keys;
        for (int d = 0; d < 7; ++d)
            keys.push_back(prefs().getInt(keys::day(d)));
        return keys;
    }
    // One step is 0.02 s, so 50 steps make one second.
    void physicsSteps(int count) { frames(count, 0.02); }

    CalendarKind kind_ = CalendarKind::DailyBonus;
};

const CalendarKind kBothKinds[] = {CalendarKind::DailyBonus, CalendarKind::MyDailyReward};

TEST_F(CalendarTest, TheFirstEverStartOpensThePanelOnDayOne) {
    for (const CalendarKind kind : kBothKinds) {
        SCOPED_TRACE(int(kind));
        // Without this the second variant would start on what the first one saved and would no
        // longer be a first start.
        prefs().deleteAll();
        startCalendar(kind);
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(offeredDays(), std::vector<int>{0});
        const bool bonusVariant = kind == CalendarKind::DailyBonus;
        EXPECT_EQ(active("/DailyPanel/Close"), !bonusVariant) << "only DailyBonus hides it";
        EXPECT_EQ(countdownShown(), !bonusVariant);
    }
}

TEST_F(CalendarTest, ClaimingDayOnePaysCountsAndStartsTheCountdown) {
    addAdManager();
    startCalendar();
    // Drops what the start itself requested, so the list below holds the claim's requests alone.
    ads->requests.clear();
    // Hidden by hand so that finding it active afterwards proves the claim switched it on.
    object("/DailyPanel/Close").setActive(false);
    calendar().ClaimReward(0);

    EXPECT_EQ(cash(), 1000);
    EXPECT_TRUE(active("/DailyPanel/Reward"));
    EXPECT_EQ(text("/DailyPanel/Reward/Text"), "1000");
    EXPECT_EQ(bonus().rewardAmount, 1000);
    EXPECT_EQ(ads->requests, std::vector<std::string>{"ShowMediumBannerAd"});
    EXPECT_TRUE(active("/DailyPanel/Close"));
    EXPECT_TRUE(countdownShown());
    EXPECT_TRUE(active("/DailyPanel/Done0"));
    EXPECT_EQ(offeredDays(), std::vector<int>{});
    EXPECT_EQ(claimedKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(prefs().getInt(keys::kLastClaimedDay), 0);
    EXPECT_EQ(prefs().getInt(keys::kClicked), 0);
    EXPECT_EQ(prefs().getString(keys::kLastClaimed), "2026-03-10 09:00:00");
    EXPECT_FLOAT_EQ(timeRemaining(), 86400);

    const auto& counter = component<CoinTextAnimator>("/Calendar");
    // The counter's target jumps at once, while the label is only checked after half a second,
    // when the count has arrived. By then the countdown has dropped just under 86400 and its
    // fraction is cut off, giving 23:59:59.
    EXPECT_EQ(counter.currentCoins, 1000);
    EXPECT_EQ(counter.coinsEarnedSaver, 1000);
    waitFor(0.5);
    EXPECT_EQ(text("/DailyPanel/Coins"), "1000");
    EXPECT_EQ(countdown(), "23:59:59");
}

TEST_F(CalendarTest, TheCountdownIsSavedAtEveryStepAndResumedAtTheNextStart) {
    startCalendar();
    calendar().ClaimReward(0);
    advanceClockHours(2);
    physicsSteps(1);
    // Two hours passed are saved as about 7200, so the next start resumes at 86400 - 7200 = 79200
    // seconds, or 22 hours. One more step takes it just below that, hence 21:59:59.
    EXPECT_NEAR(prefs().getFloat(keys::kTimepassed), 2 * 3600, 1);

    startCalendar();
    EXPECT_NEAR(timeRemaining(), 22 * 3600, 1);
    physicsSteps(1);
    EXPECT_EQ(countdown(), "21:59:59");
}

// Fractions are cut off, not rounded: 59.9 shows 59 seconds. 18007 is 5 * 3600 + 7. Values below
// zero show as zero, and values above a day show as 24 hours.
TEST_F(CalendarTest, TheCountdownLabelShowsHoursMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {86399.5f, "23:59:59"}, {18007, "05:00:07"}, {59.9f, "00:00:59"},
        {0, "00:00:00"},        {-5, "00:00:00"},    {200000, "24:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countdownText(c.seconds), c.shown) << c.seconds;
}

TEST_F(CalendarTest, TheCountdownNeverShowsANegativeTime) {
    seedClaimedThrough(0, 10);
    // Leaves about 0.01 s to run, so three steps of 0.02 s carry the remaining time below zero.
    // The label has to stop at zero even though the value behind it does not.
    prefs().setFloat(keys::kTimepassed, 86399.99f);
    startCalendar();
    physicsSteps(3);
    EXPECT_LT(timeRemaining(), 0);
    EXPECT_EQ(countdown(), "00:00:00");
}

TEST_F(CalendarTest, TenHoursAfterAClaimNothingIsDue) {
    for (const CalendarKind kind : kBothKinds) {
        SCOPED_TRACE(int(kind));
        prefs().deleteAll();
        startCalendar(kind);
        calendar().ClaimReward(0);
        advanceClockHours(10);
        startCalendar(kind);
        // The steps check for due days too, so they must not open anything either.
        physicsSteps(5);
        EXPECT_FALSE(panelOpen());
        EXPECT_EQ(offeredDays(), std::vector<int>{});
        EXPECT_TRUE(active("/DailyPanel/Done0"));
    }
}

TEST_F(CalendarTest, TheNextDayFallsDueTwentyFourHoursAfterTheClaimToTheSecond) {
    startCalendar();
    calendar().ClaimReward(0);
    advanceClockHours(kDay);
    // 86399 seconds after the claim nothing is due, and at 86400 the next day is. The early start
    // in between must not move the saved claim time, or the second check would fail.
    clock->advance(-1);
    startCalendar();
    EXPECT_EQ(offeredDays(), std::vector<int>{});
    clock->advance(1);
    startCalendar();
    EXPECT_EQ(offeredDays(), std::vector<int>{1});
    EXPECT_TRUE(panelOpen());
}

// Test names count days from one, the code from zero: the claims cover indices 0 and 1, and the
// bus day is index 2.
TEST_F(CalendarTest, ThirtyHoursAfterDayTwoTheBusDayOpensByItselfAndGivesTheBus) {
    ASSERT_NO_FATAL_FAILURE(claimDaysThrough(1));
    // Read after the coin days have paid, so the equality at the end shows that the bus day adds
    // no coins.
    const int before = cash();
    advanceClockHours(30);
    startCalendar();
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(offeredDays(), std::vector<int>{2});
    calendar().ClaimReward(2);
    EXPECT_EQ(prefs().getInt(keys::car(3)), 1);
    EXPECT_TRUE(active("/DailyPanel/Reward")) << "the bus day announces its bus";
    EXPECT_EQ(text("/DailyPanel/Reward/What"), "COACH");
    EXPECT_EQ(cash(), before);
}

TEST_F(CalendarTest, FiveDaysAwayAfterDayFourOnlyTheNextDayIsClaimable) {
    for (const CalendarKind kind : kBothKinds) {
        SCOPED_TRACE(int(kind));
        prefs().deleteAll();
        ASSERT_NO_FATAL_FAILURE(claimDaysThrough(3, kind));
        advanceClockHours(5 * kDay);
        startCalendar(kind);
        // Gives the repeated due check a full second in which it must not move on to further days,
        // however many were missed.
        physicsSteps(50);
        EXPECT_EQ(offeredDays(), std::vector<int>{4});
        // While kClicked is 1 this key names the day on offer, here 4, which is not claimed yet.
        // After a claim kClicked is 0 and the key names the claimed day.
        EXPECT_EQ(prefs().getInt(keys::kLastClaimedDay), 4);
        EXPECT_EQ(prefs().getInt(keys::kClicked), 1);
        for (int d = 0; d <= 3; ++d)
            EXPECT_TRUE(active("/DailyPanel/Done" + std::to_string(d))) << d;
    }
}

TEST_F(CalendarTest, TheLastDayDoesNotOpenByItselfAndItsClaimEndsTheCycle) {
    addAdManager();
    ASSERT_NO_FATAL_FAILURE(claimDaysThrough(5));
    const int before = cash();
    advanceClockHours(kDay);
    startCalendar();
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(offeredDays(), std::vector<int>{6});

    ads->requests.clear();
    calendar().ClaimReward(6);
    EXPECT_TRUE(active("/DailyPanel/Reward"));
    EXPECT_EQ(text("/DailyPanel/Reward/Text"), "DOUBLE BUS");
    EXPECT_EQ(bonus().rewardAmount, 0);
    EXPECT_EQ(ads->requests, std::vector<std::string>{"ShowMediumBannerAd"});
    EXPECT_EQ(prefs().getInt(keys::car(4)), 1);
    EXPECT_EQ(cash(), before);
    // The last claim clears all seven day keys and sets the last day back to 0. The waiting time
    // still counts from this claim: 10 hours later nothing is due, and after 14 more day 0 is on
    // offer again.
    EXPECT_EQ(claimedKeys(), (std::vector<int>(7, 0)));
    EXPECT_EQ(prefs().getInt(keys::kLastClaimedDay), 0);

    // The next cycle begins a day later, and opens by itself again.
    advanceClockHours(10);
    startCalendar();
    EXPECT_EQ(offeredDays(), std::vector<int>{});
    advanceClockHours(14);
    startCalendar();
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(offeredDays(), std::vector<int>{0});
    calendar().ClaimReward(0);
    EXPECT_EQ(claimedKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(CalendarTest, DailyBonusPaysAndShowsTheSameAmountEveryDay) {
    const struct {
        int day;
        int coins;
        const char* popUp;
        const char* what;  // the pop-up's second line
        // -1 matches neither bus key checked below, so both are then expected to be 0.
        int car;           // -1: no bus
    } cases[] = {
        {0, 1000, "1000", "COINS", -1},         {1, 2000, "2000", "COINS", -1},
        {2, 0, "NEW BUS", "COACH", 3},          {3, 3000, "3000", "COINS", -1},
        {4, 4000, "4000", "COINS", -1},         {5, 5500, "5500", "COINS", -1},
        {6, 0, "DOUBLE BUS", "OFFROAD BUS", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        prefs().deleteAll();
        // 25 hours is one hour past due, so exactly the day after the seeded ones is on offer.
        if (c.day > 0) seedClaimedThrough(c.day - 1, 25);
        startCalendar();
        waitFor(0.5);
        ASSERT_EQ(offeredDays(), std::vector<int>{c.day});
        // Taken before the claim so that the later check measures the claim alone; on bus days it
        // must stay unchanged.
        const int shownBefore = component<CoinTextAnimator>("/Calendar").currentCoins;
        calendar().ClaimReward(c.day);
        EXPECT_EQ(cash(), c.coins);
        EXPECT_EQ(bonus().rewardAmount, c.coins);
        EXPECT_TRUE(active("/DailyPanel/Reward"));
        EXPECT_EQ(text("/DailyPanel/Reward/Text"), c.popUp);
        EXPECT_EQ(text("/DailyPanel/Reward/What"), c.what);
        EXPECT_EQ(component<CoinTextAnimator>("/Calendar").currentCoins, shownBefore + c.coins);
        waitFor(0.5);
        EXPECT_EQ(text("/DailyPanel/Coins"), std::to_string(c.coins));
        // Both keys are checked on every day, so a coin day that hands out a bus fails, as does a
        // bus day that hands out the wrong one.
        for (const int car : {3, 4})
            EXPECT_EQ(prefs().getInt(keys::car(car)), car == c.car ? 1 : 0) << car;
    }
}

TEST_F(CalendarTest, MyDailyRewardPaysCoinsOnAllSevenDays) {
    const int coins[] = {1000, 1500, 2000, 2500, 3000, 3500, 5000};
    addAdManager();
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        prefs().deleteAll();
        if (day > 0) seedClaimedThrough(day - 1, 25);
        startCalendar(CalendarKind::MyDailyReward);
        ads->requests.clear();
        ASSERT_EQ(offeredDays(), std::vector<int>{day});
        // Hidden beforehand so the check below shows that this variant's claim leaves it hidden,
        // unlike a DailyBonus claim.
        object("/DailyPanel/Close").setActive(false);
        calendar().ClaimReward(day);
        EXPECT_EQ(cash(), coins[day]);
        EXPECT_TRUE(active("/DailyPanel/Reward"));
        EXPECT_EQ(text("/DailyPanel/Reward/Text"), std::to_string(coins[day]));
        EXPECT_EQ(component<CoinTextAnimator>("/Calendar").currentCoins, 0) << "no count";
        EXPECT_TRUE(ads->requests.empty()) << "no banner";
        EXPECT_FALSE(active("/DailyPanel/Close")) << "no close button";
        EXPECT_EQ(prefs().getInt(keys::car(3)) + prefs().getInt(keys::car(4)), 0);
    }
    // The requests were last cleared before the claim of day 6, so the final check covers that
    // claim and both calls here.
    auto& reward = component<MyDailyReward>("/Calendar");
    reward.LoadAD();
    reward.back();
    EXPECT_TRUE(ads->requests.empty());
}

TEST_F(CalendarTest, MyDailyRewardShowsNoCountdownButStillSavesTheTimePassed) {
    startCalendar(CalendarKind::MyDailyReward);
    calendar().ClaimReward(0);
    // A marker text: any step that wrote the countdown would replace it.
    component<engine::Text>("/DailyPanel/Time").text = "untouched";
    advanceClockHours(1);
    physicsSteps(3);
    EXPECT_EQ(countdown(), "untouched");
    EXPECT_NEAR(prefs().getFloat(keys::kTimepassed), 3600, 1);
}

TEST_F(CalendarTest, ClaimedDaysShowTheirMarkersAtStart) {
    seedClaimedThrough(2, 3);
    startCalendar();
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(active("/DailyPanel/Done" + std::to_string(d)), d <= 2) << d;
}

TEST_F(CalendarTest, AClockSetBackBeforeTheClaimMakesNothingDueAndWaitsTheFullDay) {
    startCalendar();
    calendar().ClaimReward(0);
    // Puts the clock 25 hours before the claim. The time passed must not be saved as a negative
    // number, and the restart below shows a full day less one step.
    advanceClockHours(-kDay - 1);
    physicsSteps(2);
    EXPECT_GE(prefs().getFloat(keys::kTimepassed), 0);
    EXPECT_EQ(offeredDays(), std::vector<int>{});

    startCalendar();
    physicsSteps(1);
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(offeredDays(), std::vector<int>{});
    EXPECT_EQ(countdown(), "23:59:59");

    // Due again only once the clock passes a day after the claim.
    advanceClockHours(kDay + 1);
    // The clock is back at the moment of the claim, so a whole day is still to wait. Both checks
    // here rely on a physics step alone, with no new start.
    physicsSteps(1);
    EXPECT_EQ(offeredDays(), std::vector<int>{});
    advanceClockHours(kDay);
    physicsSteps(1);
    EXPECT_EQ(offeredDays(), std::vector<int>{1});
}

TEST_F(CalendarTest, AnUnreadableClaimTimeIsWarnedAboutAndCountsAsNoClaim) {
    // Covers plain text, a wrong separator, a date that does not exist, an hour out of range and
    // another field order; the right shape alone is not enough.
    const char* unreadable[] = {"garbage", "2026-03-10T09:00:00", "2026-02-30 10:00:00",
                                "2026-03-10 25:00:00", "10/03/2026 09:00:00"};
    for (const char* saved : unreadable) {
        SCOPED_TRACE(saved);
        prefs().deleteAll();
        // Keeps a warning from an earlier round from satisfying the check below.
        engine::log().clearCapture();
        prefs().setString(keys::kLastClaimed, saved);
        startCalendar();
        EXPECT_TRUE(logged(engine::LogLevel::Warning, std::string("saved \"LastClaimed\" = \"") +
                                                          saved + "\" is not a date and time"));
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(offeredDays(), std::vector<int>{0});
    }
}

TEST_F(CalendarTest, AClaimOfADayOutsideTheCalendarIsRefused) {
    startCalendar();
    // The nearest values on either side of the valid range 0 to 6. A refused claim must neither
    // pay nor save a claim time, as that would start the day's wait.
    for (const int day : {-1, 7}) {
        calendar().ClaimReward(day);
        EXPECT_TRUE(logged(engine::LogLevel::Warning,
                           "there is no calendar day " + std::to_string(day) + " to claim"));
    }
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(prefs().hasKey(keys::kLastClaimed));
    EXPECT_FALSE(prefs().hasKey(keys::day(7)));
}

TEST_F(CalendarTest, TheClaimTimeReadsBackExactlyToTheSecond) {
    const engine::LocalTime t = *parseClaimTime("2026-12-31 23:59:58");
    EXPECT_EQ(claimTimeText(t), "2026-12-31 23:59:58");
    // Milliseconds are dropped, not rounded up, so 58.999 still reads 58. Only a time on a whole
    // second survives the round trip unchanged.
    EXPECT_EQ(claimTimeText(t + std::chrono::milliseconds(999)), "2026-12-31 23:59:58");
    EXPECT_EQ(*parseClaimTime(claimTimeText(t)), t);
    EXPECT_EQ(claimTimeText(earliestClaimTime()), "0001-01-01 00:00:00");
}

}  // namespace
}  // namespace game

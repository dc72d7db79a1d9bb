/*
 * Pins the names under which progress is stored and what they read on an empty store. The first
 * two tests compare the constants and the built keys with literals written out again here, so
 * changing a key in one place alone fails. The last one reads through the same keys on the
 * fixture's fresh preferences.
 */
#include "game/core/pref_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/core/database_saver.h"
#include "game_fixture.h"

namespace game {
namespace {

// The literals are the save format: a changed letter loses every player's progress.
TEST(PrefKeys, LiteralsAreTheSavedNames) {
    // Letter case is part of each name: "soundvolume" and "arrowSelected" start small while "Mode"
    // does not, so evening them out would orphan saved values.
    const struct {
        std::string_view key;
        std::string_view literal;
    } cases[] = {
        {keys::kCash, "Cash"},
        {keys::kLevelSelected, "LevelSelected"},
        {keys::kLevelsPrefix, "Levels"},
        {keys::kSelectedVehicle, "SelectedVehicle"},
        {keys::kCarPrefix, "Car"},
        {keys::kSoundVolume, "soundvolume"},
        {keys::kSteeringWheel, "SteeringWheel"},
        {keys::kArrowSelected, "arrowSelected"},
        {keys::kMode, "Mode"},
        {keys::kMenuAfterLvlCmplt, "MenuAfterLvlCmplt"},
        {keys::kPolicy, "Policy"},
        {keys::kOnceAdded, "OnceAdded"},
        {keys::kTimepassed, "Timepassed"},
        {keys::kLastClaimed, "LastClaimed"},
        {keys::kDayPrefix, "Day"},
        {keys::kClicked, "clicked"},
        {keys::kLastClaimedDay, "lastClaimedDay"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.literal);
}

TEST(PrefKeys, IndexedKeysArePrefixAndPlainDecimal) {
    // Held as a std::string so that the built key lives until the loop; a view of a returned
    // temporary would dangle.
    const struct {
        std::string key;
        std::string_view expected;
    } cases[] = {
        {keys::levels(0), "Levels0"},
        {keys::levels(9), "Levels9"},
        {keys::levels(10), "Levels10"},
        {keys::levels(105), "Levels105"},
        {keys::car(0), "Car0"},
        {keys::car(12), "Car12"},
        {keys::day(0), "Day0"},
        {keys::day(6), "Day6"},
        {keys::indexed("Levels", 20), "Levels20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

using FreshInstall = test::GameTest;

// Every first-run behaviour rests on absent keys reading as empty values through these names.
TEST_F(FreshInstall, EveryKeyReadsItsEmptyValue) {
    EXPECT_EQ(DatabaseSaver::Instance().Cash(), 0);
    EXPECT_EQ(prefs().getInt(keys::kLevelSelected), 0);
    EXPECT_EQ(prefs().getInt(keys::kSelectedVehicle), 0);
    EXPECT_EQ(prefs().getInt(keys::kMode), 0);
    EXPECT_EQ(prefs().getInt(keys::kLastClaimedDay), 0);
    EXPECT_EQ(prefs().getFloat(keys::kSoundVolume), 0.0f);
    EXPECT_EQ(prefs().getFloat(keys::kTimepassed), 0.0f);
    EXPECT_EQ(prefs().getString(keys::kLastClaimed), "");

    // The constants are converted to strings to share one array with the built keys.
    const std::string flags[] = {
        std::string(keys::kSteeringWheel),
        std::string(keys::kArrowSelected),
        std::string(keys::kMenuAfterLvlCmplt),
        std::string(keys::kPolicy),
        std::string(keys::kOnceAdded),
        std::string(keys::kClicked),
        keys::levels(0),
        keys::levels(1),
        keys::car(0),
        keys::car(1),
        keys::day(0),
        keys::day(6),
    };
    // A flag counts as unset as long as it is not 1, so the check excludes that value alone.
    for (const std::string& flag : flags)
        EXPECT_NE(prefs().getInt(flag), 1) << flag;
    // Comes last so that it covers all the reads above, the one through DatabaseSaver included.
    EXPECT_TRUE(prefs().entries().empty()) << "reading must not create keys";
}

}  // namespace
}  // namespace game

#pragma once

// Every key the game reads or writes in the preference store. An absent key reads as its
// kind's empty value (0, 0.0, empty text), and the first-run behaviour of every screen rests on
// that, so no reader passes a default of its own. Flags are integers compared with 1.

#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kCash = "Cash";                            // int: coin balance
inline constexpr std::string_view kLevelSelected = "LevelSelected";          // int: level index
inline constexpr std::string_view kLevelsPrefix = "Levels";                  // flag: level unlocked
inline constexpr std::string_view kSelectedVehicle = "SelectedVehicle";      // int: bus index
inline constexpr std::string_view kCarPrefix = "Car";                        // flag: bus owned
inline constexpr std::string_view kSoundVolume = "soundvolume";              // float: 0..1
inline constexpr std::string_view kSteeringWheel = "SteeringWheel";          // flag
inline constexpr std::string_view kArrowSelected = "arrowSelected";          // flag
inline constexpr std::string_view kMode = "Mode";                            // int: 0 = level play
inline constexpr std::string_view kMenuAfterLvlCmplt = "MenuAfterLvlCmplt";  // flag
inline constexpr std::string_view kPolicy = "Policy";                        // flag
inline constexpr std::string_view kOnceAdded = "OnceAdded";                  // flag: first run done
inline constexpr std::string_view kTimepassed = "Timepassed";                // float: seconds
inline constexpr std::string_view kLastClaimed = "LastClaimed";              // text: date-time
inline constexpr std::string_view kDayPrefix = "Day";                        // flag: day claimed
inline constexpr std::string_view kClicked = "clicked";                      // flag
inline constexpr std::string_view kLastClaimedDay = "lastClaimedDay";        // int: day index

// `prefix` followed by `index` in plain decimal: "Levels0", "Car12".
[[nodiscard]] std::string indexed(std::string_view prefix, int index);

// "Levels" + level index: that level is unlocked.
[[nodiscard]] std::string levels(int levelIndex);
// "Car" + bus index: that bus is owned.
[[nodiscard]] std::string car(int busIndex);
// "Day" + calendar day index (0 to 6): that day was claimed.
[[nodiscard]] std::string day(int dayIndex);

}  // namespace game::keys

#pragma once

#include <string_view>

namespace game {

// Named analytics events, sent with no parameters. Stateless: no instance is needed.
class MervokLogsHandler {
  public:
    MervokLogsHandler() = delete;

    // Sends one event named `log`, unchanged.
    static void ShowLog(std::string_view log);
    // "LevelStarted_", "LevelFail_", "LevelComplete_" + GameMode + "_Level_" + LevelNumber.
    static void MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber);
    static void MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber);
    static void MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber);
};

}  // namespace game

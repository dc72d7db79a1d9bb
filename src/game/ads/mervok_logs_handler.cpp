/*
 * Builds level event names from a fixed prefix, the game mode and the level number, and sends each
 * through ShowLog to the analytics kit.
 */
#include "game/ads/mervok_logs_handler.h"

#include <string>

#include "kits/analytics/analytics.h"

namespace game {

void MervokLogsHandler::ShowLog(std::string_view log) {
    kits::analytics::logEvent(log);
}

void MervokLogsHandler::MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber) {
    // The number is written without padding: GameMode "Arena" and LevelNumber 3 give
    // "LevelStarted_Arena_Level_3".
    ShowLog("LevelStarted_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

void MervokLogsHandler::MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber) {
    ShowLog("LevelFail_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

void MervokLogsHandler::MissionOrLevelCompletedEventLog(std::string_view GameMode,
                                                        int LevelNumber) {
    ShowLog("LevelComplete_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

}  // namespace game

#pragma once

// The parse functions of every command, by group. Each reads the words after the command's
// name and returns the step or condition to run, or throws ParseError.

#include <memory>

#include "app/scenario/step.h"
#include "app/scenario/word_cursor.h"

namespace app::scenario {

using StepPtr = std::unique_ptr<Step>;
using CheckPtr = std::unique_ptr<Check>;

// Set-up: allowed before `start` and at any point of a run.
[[nodiscard]] StepPtr parsePrefs(WordCursor& words);
[[nodiscard]] StepPtr parseClock(WordCursor& words);
[[nodiscard]] StepPtr parseNet(WordCursor& words);
[[nodiscard]] StepPtr parseAds(WordCursor& words);
[[nodiscard]] StepPtr parseConsent(WordCursor& words);

// Running the game.
[[nodiscard]] StepPtr parseStart(WordCursor& words);
[[nodiscard]] StepPtr parseRestart(WordCursor& words);
[[nodiscard]] StepPtr parseFrames(WordCursor& words);
[[nodiscard]] StepPtr parseFrameTime(WordCursor& words);
[[nodiscard]] StepPtr parseWait(WordCursor& words);
[[nodiscard]] StepPtr parseWaitUntil(WordCursor& words);

// Acting.
[[nodiscard]] StepPtr parsePress(WordCursor& words);
[[nodiscard]] StepPtr parseKey(WordCursor& words);
[[nodiscard]] StepPtr parseCall(WordCursor& words);
[[nodiscard]] StepPtr parseSlide(WordCursor& words);
[[nodiscard]] StepPtr parseSet(WordCursor& words);
[[nodiscard]] StepPtr parseLogClear(WordCursor& words);
[[nodiscard]] StepPtr parseEventsClear(WordCursor& words);
[[nodiscard]] StepPtr parseSoundsClear(WordCursor& words);
[[nodiscard]] StepPtr parseBus(WordCursor& words);
[[nodiscard]] StepPtr parseTouch(WordCursor& words);
[[nodiscard]] StepPtr parseMouse(WordCursor& words);

// Expectations: `expect CONDITION`, and the conditions `wait-until` waits for.
[[nodiscard]] StepPtr parseExpect(WordCursor& words);
[[nodiscard]] CheckPtr parseCondition(WordCursor& words);
// Each group returns null when `name` is none of its conditions.
[[nodiscard]] CheckPtr parseObjectCondition(const std::string& name, WordCursor& words);
[[nodiscard]] CheckPtr parseGameCondition(const std::string& name, WordCursor& words);
[[nodiscard]] CheckPtr parseSoundCondition(const std::string& name, WordCursor& words);
[[nodiscard]] CheckPtr parseAnimatorCondition(const std::string& name, WordCursor& words);
[[nodiscard]] CheckPtr parseAdsCondition(const std::string& name, WordCursor& words);
[[nodiscard]] CheckPtr parseEventCondition(const std::string& name, WordCursor& words);

}  // namespace app::scenario

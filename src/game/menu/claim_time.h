#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/device_clock.h"

namespace game {

// The calendar's times on the device's local clock.

// Before any claim: so far back that the first claim is due at once.
[[nodiscard]] engine::LocalTime earliestClaimTime();

// "2026-01-01 12:00:00": local date and time to the second, the form "LastClaimed" is kept in.
[[nodiscard]] std::string claimTimeText(engine::LocalTime time);
// Reads exactly the form claimTimeText writes; nullopt for anything else.
[[nodiscard]] std::optional<engine::LocalTime> parseClaimTime(std::string_view text);

// Seconds from `from` to `to`; negative when the clock was set back before `from`.
[[nodiscard]] double secondsBetween(engine::LocalTime from, engine::LocalTime to);

// The next claim falls due once a whole day has passed since the last; a negative span (the
// clock set back) is not due.
inline constexpr double kClaimIntervalSeconds = 24 * 60 * 60;
[[nodiscard]] inline bool claimIsDue(double spanSeconds) {
    return spanSeconds >= kClaimIntervalSeconds;
}

// "HH:MM:SS" of a countdown in seconds, each part at least two digits. The countdown never
// exceeds one claim interval and never goes below 0, whatever the clock did.
[[nodiscard]] std::string countdownText(float secondsLeft);

}  // namespace game

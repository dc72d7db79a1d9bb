/*
 * Converts claim times between clock values and saved text, and turns remaining seconds into a
 * countdown label. Writing and reading share one fixed layout, so a change to one must be made in
 * the other.
 */
#include "game/menu/claim_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace game {

namespace {

constexpr size_t kDateTimeLength = 19;  // YYYY-MM-DD HH:MM:SS
constexpr size_t kSeparatorAt = 10;

}  // namespace

engine::LocalTime earliestClaimTime() {
    using namespace std::chrono;
    // Midnight on 1 January of year 1.
    return engine::LocalTime(local_days(year{1} / January / 1));
}

// The runtime's own text form with a space in place of its 'T'.
std::string claimTimeText(engine::LocalTime time) {
    std::string text = engine::formatLocalTime(time);
    // Text of another length is returned unchanged, and parseClaimTime() would then refuse it.
    if (text.size() == kDateTimeLength) text[kSeparatorAt] = ' ';
    return text;
}

std::optional<engine::LocalTime> parseClaimTime(std::string_view text) {
    // The length is tested first, which makes the access at index 10 valid.
    if (text.size() != kDateTimeLength || text[kSeparatorAt] != ' ') return std::nullopt;
    std::string runtimeForm(text);
    runtimeForm[kSeparatorAt] = 'T';
    return engine::parseLocalTime(runtimeForm);
}

double secondsBetween(engine::LocalTime from, engine::LocalTime to) {
    return std::chrono::duration<double>(to - from).count();
}

std::string countdownText(float secondsLeft) {
    // NaN needs its own case: clamp would pass it through, and converting it to int is undefined.
    const float t = std::isnan(secondsLeft)
                        ? 0.0f
                        : std::clamp(secondsLeft, 0.0f, float(kClaimIntervalSeconds));
    // The wrap at 48 lets a full interval of 86400 show as 24:00:00, where a wrap at 24 would give
    // 00. 3661 gives 01:01:01.
    const int hours = int(std::floor(std::fmod(t / 3600, 48.0f)));
    const int minutes = int(std::floor(std::fmod(t / 60, 60.0f)));
    const int seconds = int(std::floor(std::fmod(t, 60.0f)));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

}  // namespace game

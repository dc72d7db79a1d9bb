/*
 * Converts local calendar moments to and from fixed-width text, and supplies the current moment
 * either from the system or from a base time plus an accumulated offset. Both clocks yield the
 * same microsecond type, so callers can format or compare their results alike.
 */
#include "engine/platform/device_clock.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace {

using namespace std::chrono;

// A fixed-width decimal field of `text` at `pos`; nullopt unless every character is a digit.
std::optional<int> digits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string formatLocalTime(LocalTime time) {
    // floor rounds towards the past even before 1970, which keeps the time of day non-negative:
    // half a second before 1970-01-01T00:00:00 prints as 1969-12-31T23:59:59.
    const local_seconds whole = floor<seconds>(time);
    const local_days day = floor<days>(whole);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(whole - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int(date.year()),
                       unsigned(date.month()), unsigned(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

std::optional<LocalTime> parseLocalTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    const year_month_day date{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
    // Only upper limits need testing, because digits() accepts no sign. date.ok() knows month
    // lengths and leap years.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return LocalTime(local_days(date)) + hours(*h) + minutes(*mi) + seconds(*s);
}

LocalTime SystemDeviceClock::now() const {
    const auto nowUtc = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(nowUtc);
    std::tm local{};
    localtime_r(&whole, &local);
    // std::tm counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
    const year_month_day date{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                              day{unsigned(local.tm_mday)}};
    // The fraction of the second comes from the system time; the rest from the calendar.
    const auto fraction = duration_cast<microseconds>(nowUtc - system_clock::from_time_t(whole));
    // A leap second (tm_sec 60) is read as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return LocalTime(local_days(date)) + hours(local.tm_hour) + minutes(local.tm_min) +
           seconds(second) + fraction;
}

LocalTime SettableDeviceClock::now() const {
    // Rounding happens only on reading and is never stored, so it cannot build up over many small
    // advances.
    return base_ + round<microseconds>(duration<double>(offsetSeconds_));
}

void SettableDeviceClock::set(LocalTime time) {
    base_ = time;
    offsetSeconds_ = 0;
}

void SettableDeviceClock::advance(double seconds) {
    // One infinity or NaN would spoil the sum until the next set(), so such steps are ignored.
    if (std::isfinite(seconds)) offsetSeconds_ += seconds;
}

}  // namespace engine

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment on the device's local calendar, as its clock shows it: no time zone is attached,
// so differences are plain wall-clock differences.
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

// "2026-01-01T12:00:00": the moment's whole seconds (the fraction is dropped).
[[nodiscard]] std::string formatLocalTime(LocalTime time);
// Reads exactly the form formatLocalTime writes; nullopt for anything else, including dates
// that do not exist (2026-02-30) and fields out of range.
[[nodiscard]] std::optional<LocalTime> parseLocalTime(std::string_view text);

// The device's local clock.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    [[nodiscard]] virtual LocalTime now() const = 0;
};

// The operating system's clock in the device's time zone.
class SystemDeviceClock final : public DeviceClock {
  public:
    [[nodiscard]] LocalTime now() const override;
};

// A clock that stands still until it is set or moved: headless runs and tests.
class SettableDeviceClock final : public DeviceClock {
  public:
    explicit SettableDeviceClock(LocalTime start) : base_(start) {}

    [[nodiscard]] LocalTime now() const override;
    void set(LocalTime time);
    // Fractions of a frame add up exactly; negative values move the clock back.
    void advance(double seconds);

  private:
    LocalTime base_;
    double offsetSeconds_ = 0;  // summed apart from base_ so frame lengths do not round each
};

}  // namespace engine

/*
 * Exercises small platform objects: the device clock, the reachability state, the listener volume
 * and the opening of links. Each test builds its own objects, so no state passes from one to the
 * next. The clock tests use parseLocalTime and formatLocalTime for both input and expected value,
 * so a fault in that pair shows up in them too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/platform/application.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/listener.h"
#include "engine/platform/network_reachability.h"

namespace engine {
namespace {

using namespace std::chrono;

TEST(DeviceClock, LocalTimesReadBackExactlyToTheSecond) {
    for (const char* text : {"2026-01-01T12:00:00", "1999-12-31T23:59:59", "2028-02-29T00:00:00",
                             "0001-01-01T00:00:00", "9999-12-31T23:59:59"}) {
        std::optional<LocalTime> t = parseLocalTime(text);
        ASSERT_TRUE(t.has_value()) << text;
        EXPECT_EQ(formatLocalTime(*t), text);
    }
    // The fraction of a second is dropped, not rounded.
    EXPECT_EQ(formatLocalTime(*parseLocalTime("2026-01-01T12:00:59") + milliseconds(999)),
              "2026-01-01T12:00:59");
    // Each text breaks one rule. 2026 is no leap year, so its 29 February is refused while the one
    // of 2028 above is accepted. "+026" has the right length, but a sign stands where a digit
    // belongs, which a lenient number parser would let through.
    for (const char* bad : {"2026-02-29T00:00:00", "2026-13-01T00:00:00", "2026-00-10T00:00:00",
                            "2026-01-32T00:00:00", "2026-01-01T24:00:00", "2026-01-01T12:60:00",
                            "2026-01-01T12:00:60", "2026-01-01 12:00:00", "2026-1-01T12:00:00",
                            "2026-01-01T12:00:00Z", "", "+026-01-01T12:00:00"})
        EXPECT_FALSE(parseLocalTime(bad).has_value()) << bad;
}

TEST(DeviceClock, ASettableClockAddsFramesWithoutDrift) {
    SettableDeviceClock clock(*parseLocalTime("2026-01-01T12:00:00"));
    for (int i = 0; i < 60 * 60; ++i)
        clock.advance(1.0 / 60.0);
    // Compared as time points, not as text, since formatting drops fractions and would hide a
    // small error. A sixtieth of a second is 16666666.67 ns, so cutting each frame to whole
    // nanoseconds would lose about 2.4 microseconds over 3600 frames.
    EXPECT_EQ(clock.now(), *parseLocalTime("2026-01-01T12:01:00"));
    for (int i = 0; i < 30; ++i)
        clock.advance(1.0 / 30.0);
    EXPECT_EQ(clock.now(), *parseLocalTime("2026-01-01T12:01:01"));
    clock.advance(-3600);
    EXPECT_EQ(formatLocalTime(clock.now()), "2026-01-01T11:01:01");
    clock.set(*parseLocalTime("2026-12-23T08:00:00"));
    EXPECT_EQ(formatLocalTime(clock.now()), "2026-12-23T08:00:00");
}

TEST(DeviceClock, TheSystemClockShowsLocalTime) {
    const std::time_t before = std::time(nullptr);
    const LocalTime now = SystemDeviceClock().now();
    // The second may tick over between the calls, so the clock is read between two time stamps and
    // may match either.
    const std::time_t after = std::time(nullptr);
    auto text = [](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
        return std::string(buffer);
    };
    const std::string shown = formatLocalTime(now);
    EXPECT_TRUE(shown == text(before) || shown == text(after)) << shown;
}

TEST(NetworkReachability, NamesReadBack) {
    for (NetworkReachability r : {NetworkReachability::None, NetworkReachability::CarrierData,
                                  NetworkReachability::LocalAreaNetwork})
        EXPECT_EQ(parseReachabilityName(reachabilityName(r)), r);
    EXPECT_FALSE(parseReachabilityName("wifi").has_value());
    SettableReachability settable;
    EXPECT_EQ(settable.current(), NetworkReachability::LocalAreaNetwork);
    settable.set(NetworkReachability::None);
    EXPECT_EQ(settable.current(), NetworkReachability::None);
}

TEST(Listener, KeepsTheVolumeBetweenZeroAndOne) {
    Listener listener;
    EXPECT_EQ(listener.volume(), 1.0f);
    const struct {
        float set;
        // NaN needs its own case because comparisons with it are false, so a plain clamp can let
        // it through.
        float read;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {0.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        listener.setVolume(c.set);
        EXPECT_EQ(listener.volume(), c.read) << c.set;
    }
}

TEST(Application, RemembersEveryLinkAndHandsItToTheOpener) {
    Application app;
    std::vector<std::string> handed;
    app.openUrl("https://example.org/a");
    // The first link was opened with no opener set. It is remembered but not handed over later, so
    // the opener sees just the second.
    app.setUrlOpener([&](const std::string& url) { handed.push_back(url); });
    app.openUrl("https://example.org/b");
    EXPECT_EQ(app.openedUrls(),
              (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/b"});
}

}  // namespace
}  // namespace engine

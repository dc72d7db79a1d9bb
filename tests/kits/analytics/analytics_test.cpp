/*
 * Events go to the platform's capture whether or not a journal is open, and an open journal also
 * gets one JSON line for each. The fixture gives its Runtime a clock that moves only when told, so
 * the journal can be compared as exact text. Opening, logging and closing are free functions that
 * share one open journal between calls, which is why the fixture closes it after each test. Write
 * failures are read back from the engine log.
 */
#include "kits/analytics/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/device_clock.h"
#include "support/temp_dir.h"

namespace kits::analytics {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest()
        : clock_(std::make_shared<engine::SettableDeviceClock>(
              *engine::parseLocalTime("2026-03-04T05:06:07"))) {
        runtime_.platform().setDeviceClock(clock_);
        engine::log().setEcho(false);
        engine::log().clearCapture();
    }
    // The open journal outlives the fixture unless it is closed, and closing comes before temp_ is
    // destroyed. Some tests have closed it already, so closing twice has to be harmless.
    ~AnalyticsTest() override {
        closeJournal();
        engine::log().setEcho(true);
    }

    [[nodiscard]] std::vector<std::string> sent() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : runtime_.platform().sentEvents().entries())
            names.push_back(e.name);
        return names;
    }
    [[nodiscard]] static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts since the last clearCapture, so a test that loops over cases must clear between them.
    [[nodiscard]] static int errorLines() {
        int count = 0;
        for (const engine::LogLine& line : engine::log().lines())
            count += line.level == engine::LogLevel::Error ? 1 : 0;
        return count;
    }

    // Members are built in this order: dir_ reads temp_, and the runtime exists before the
    // constructor's body hands it the clock.
    support::TempDir temp_{"analytics"};
    const fs::path dir_ = temp_.path();
    std::shared_ptr<engine::SettableDeviceClock> clock_;
    engine::Runtime runtime_;
};

TEST_F(AnalyticsTest, EventsReachTheCaptureWithOrWithoutAJournal) {
    logEvent("StrtGamePlay");
    openJournal(dir_ / "analytics.jsonl");
    logEvent("LvlCmpltNo is 0");
    closeJournal();
    logEvent("NxtLvlClkd");
    EXPECT_EQ(sent(), (std::vector<std::string>{"StrtGamePlay", "LvlCmpltNo is 0", "NxtLvlClkd"}));
    // Only the event sent while the journal was open is in it.
    EXPECT_EQ(read(dir_ / "analytics.jsonl"),
              "{\"time\":\"2026-03-04T05:06:07\",\"name\":\"LvlCmpltNo is 0\"}\n");
}

TEST_F(AnalyticsTest, TheJournalAppendsOneLinePerEventAtTheDeviceTime) {
    const fs::path file = dir_ / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the journal opens the file to append.
    std::ofstream(file) << "{\"time\":\"2026-01-01T00:00:00\",\"name\":\"Earlier\"}\n";
    openJournal(file);
    logEvent("GamePlayPaused");
    // 05:06:07 plus 61.75 s is 05:07:08.75. The journal writes 05:07:08: the fraction is cut, not
    // rounded.
    clock_->advance(61.75);
    logEvent("a \"quoted\" \\ name");
    // Each event is on disk as soon as it is sent, before the journal is closed.
    EXPECT_EQ(read(file),
              "{\"time\":\"2026-01-01T00:00:00\",\"name\":\"Earlier\"}\n"
              "{\"time\":\"2026-03-04T05:06:07\",\"name\":\"GamePlayPaused\"}\n"
              "{\"time\":\"2026-03-04T05:07:08\",\"name\":\"a \\\"quoted\\\" \\\\ name\"}\n");
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(AnalyticsTest, AJournalThatCannotBeWrittenIsLoggedOnceAndLosesOnlyTheJournalLines) {
    const struct {
        const char* name;
        fs::path file;
    } cases[] = {
        {"no such folder", dir_ / "missing" / "analytics.jsonl"},
        {"a folder", dir_},
        {"a full disk", "/dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This Linux device can be opened, but every write to it fails for lack of space, so the
        // failure shows up only when a line is written. Systems without it skip the case.
        if (c.file == "/dev/full" && !fs::exists(c.file)) continue;
        engine::log().clearCapture();
        runtime_.platform().sentEvents().clear();
        openJournal(c.file);
        logEvent("One");
        logEvent("Two");
        EXPECT_EQ(sent(), (std::vector<std::string>{"One", "Two"}));
        // Two events were lost to the journal but one error is logged, and it names the file.
        ASSERT_EQ(errorLines(), 1);
        EXPECT_NE(engine::log().lines().back().text.find(c.file.string()), std::string::npos)
            << engine::log().lines().back().text;
        // A journal opened afresh reports its own failure again.
        openJournal(c.file);
        logEvent("Three");
        EXPECT_EQ(errorLines(), 2);
    }
}

}  // namespace
}  // namespace kits::analytics

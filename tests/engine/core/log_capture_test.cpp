// The log keeps lines in memory only while its capture is on.

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(LogCapture, KeepsNothingWhileOffAndDropsWhatItKeptWhenTurnedOff) {
    Log log(false);
    log.setEcho(false);
    for (int i = 0; i < 100000; ++i)
        log.info("a line of a long session");
    EXPECT_TRUE(log.lines().empty());
    // Capacity is checked besides emptiness because a cleared vector may hold on to its memory;
    // zero shows that no storage was kept.
    EXPECT_EQ(log.lines().capacity(), 0u);

    log.setCapture(true);
    log.warning("kept");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "kept");
    log.setCapture(false);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.lines().capacity(), 0u);
}

// With the capture off, the last error alone is kept, so a run can still say why it stopped.
TEST(LogCapture, TheLastErrorIsKeptWithTheCaptureOff) {
    Log log(false);
    log.setEcho(false);
    EXPECT_EQ(log.errorCount(), 0u);
    EXPECT_EQ(log.lastError(), "");
    log.error("first");
    log.warning("not an error");
    log.error("second");
    log.info("after");
    // Both errors are counted, though just the text of the later one survives. The warning and the
    // info line around it must change neither.
    EXPECT_EQ(log.errorCount(), 2u);
    EXPECT_EQ(log.lastError(), "second");
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogCapture, AScopeSetsTheCaptureAndPutsBackWhatItWas) {
    Log log(false);
    log.setEcho(false);
    {
        LogCaptureScope on(log, true);
        log.info("read by the scope's owner");
        EXPECT_EQ(log.lines().size(), 1u);
        {
            LogCaptureScope off(log, false);
            log.info("not kept");
            // Turning the capture off in the inner scope also drops the line that the outer scope
            // had kept.
            EXPECT_TRUE(log.lines().empty());
        }
        // The inner scope restores the state it found, which is on, and not the log's initial
        // state; the outer one then restores off.
        EXPECT_TRUE(log.capturing());
    }
    EXPECT_FALSE(log.capturing());
    log.info("after the scope");
    EXPECT_TRUE(log.lines().empty());
}

// A log made without an argument captures from the start, unlike Log(false).
TEST(LogCapture, ALogMadeForAReaderCaptures) {
    Log log;
    log.setEcho(false);
    log.error("read back");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace engine

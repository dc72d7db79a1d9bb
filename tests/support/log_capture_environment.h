#pragma once

// The suites of a test binary read what the process log wrote: its capture is on for them all.

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine::test {

class LogCaptureEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { log().setCapture(true); }
    void TearDown() override { log().setCapture(false); }
};

inline ::testing::Environment* const kLogCaptureEnvironment =
    ::testing::AddGlobalTestEnvironment(new LogCaptureEnvironment);

}  // namespace engine::test

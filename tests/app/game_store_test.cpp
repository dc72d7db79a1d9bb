// The app's store opener: a kill point asked for by the environment that does not parse is
// reported and ignored, and the store works as usual.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_store.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace app {
namespace {

TEST(GameStore, AMalformedKillPointIsReportedAndIgnored) {
    const support::TempDir temp("game-store");
    const std::filesystem::path dir = temp / "data";
    for (const char* value :
         {"Cash", "Cash:", ":3", "Cash:x", "Cash@0:1", "Cash@:1", "Cash:-1", "@2:1"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(::setenv("OFFROAD_PREFS_KILL", value, 1), 0);
        engine::LogCaptureScope capture(engine::log(), true);
        engine::log().setEcho(false);
        {
            auto store = openGameStore(dir);
            store->setInt("Cash", 1);
            store->setInt("Cash", 2);
            EXPECT_TRUE(store->commit());
        }
        engine::log().setEcho(true);
        ASSERT_EQ(engine::log().lines().size(), 1u);
        EXPECT_EQ(engine::log().lines()[0].text,
                  "OFFROAD_PREFS_KILL=\"" + std::string(value) +
                      "\" is not KEY:N or KEY@K:N (K from 1, N from 0); ignored");
    }
    ::unsetenv("OFFROAD_PREFS_KILL");
}

}  // namespace
}  // namespace app

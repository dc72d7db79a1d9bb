// The display going away under a playing window: one line in the log and on stderr, the saved
// game committed and closed, a status that says so. The test runs its own X server and kills it.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/window/display_loss.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a run left when its display was killed under its menu.
struct Outcome {
    int status = -1;
    std::string err;
    std::string log;
    bool writeAheadLogLeft = false;
    bool cashSaved = false;
    std::vector<engine::LogLine> reopenLines;
};

class DisplayLoss : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!support::onPath("Xvfb")) GTEST_SKIP() << "no Xvfb";
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
    }

    // Starts an X server of the test's own; its display number, or "" when it did not start.
    std::string startServer() {
        int fds[2];
        if (pipe(fds) != 0) return "";
        // An empty environment: the server needs nothing of the test's.
        support::ProcessOptions options;
        options.inheritEnvironment = false;
        options.fd3 = fds[1];
        server_ = std::make_unique<support::Process>(
            std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24",
                                     "-nolisten", "tcp"},
            options);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        return number;
    }

    // Starts the game on a server of its own, kills the server once the menu is up and waits
    // for the game to end; nothing (and a failure) when it did not, or was still running a
    // minute later.
    std::optional<Outcome> runUntilTheDisplayIsKilled() {
        fs::remove_all(dir_ / "data");
        const std::string display = startServer();
        EXPECT_FALSE(display.empty()) << server_->err();
        if (display.empty()) return std::nullopt;
        support::ProcessOptions options;
        options.environment = {"DISPLAY=:" + display, "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
                               "XDG_RUNTIME_DIR=" + (dir_ / "run").string()};
        game_ = std::make_unique<support::Process>(
            std::vector<std::string>{OFFROAD_BINARY, "--data-dir", (dir_ / "data").string(),
                                     "play"},
            options);
        EXPECT_EQ(game_->failure(), "");
        if (!game_->failure().empty()) return std::nullopt;

        // The menu is up once its ads have loaded; the saved game has been written by then.
        const auto giveUp = Clock::now() + std::chrono::seconds(120);
        while (!logSays("Interstitial ad loaded") && Clock::now() < giveUp && game_->running())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!logSays("Interstitial ad loaded")) {
            ADD_FAILURE() << "the menu never came up: " << game_->err();
            return std::nullopt;
        }
        server_.reset();
        // What a killed server cannot clean up itself.
        std::error_code ec;
        fs::remove("/tmp/.X" + display + "-lock", ec);
        fs::remove("/tmp/.X11-unix/X" + display, ec);

        Outcome outcome;
        outcome.status = game_->wait(std::chrono::seconds(60));
        if (outcome.status == support::Process::kStillRunning) {
            ADD_FAILURE() << "the game was still running a minute after its display went: "
                          << support::readFile(dir_ / "data" / "offroad-bus.log");
            return std::nullopt;
        }
        outcome.err = game_->err();
        outcome.log = support::readFile(dir_ / "data" / "offroad-bus.log");
        outcome.writeAheadLogLeft = fs::exists(dir_ / "data" / "prefs.sqlite-wal");
        engine::Log reopened;
        auto store = engine::PreferenceStore::open(dir_ / "data" / "prefs.sqlite", reopened);
        outcome.cashSaved = store->hasKey("Cash");
        outcome.reopenLines = reopened.lines();
        return outcome;
    }

    bool logSays(const std::string& text) const {
        return support::readFile(dir_ / "data" / "offroad-bus.log").find(text) != std::string::npos;
    }

    support::TempDir temp_{"display-loss"};
    const fs::path dir_ = temp_.path();
    // Killed at the end of the test if still running; the game before its server.
    std::unique_ptr<support::Process> server_;
    std::unique_ptr<support::Process> game_;
};

TEST_F(DisplayLoss, IsOneLineInTheLogAndOnStderrTheStoreClosedAndStatusThree) {
    const std::optional<Outcome> outcome = runUntilTheDisplayIsKilled();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, app::kDisplayLostStatus);
    EXPECT_EQ(outcome->err, "error: the display connection was lost\n");
    EXPECT_TRUE(outcome->log.ends_with(" error: the display connection was lost\n"))
        << outcome->log;
    // A store that was closed leaves no write-ahead log behind; one the process dropped does.
    EXPECT_FALSE(outcome->writeAheadLogLeft);
    EXPECT_TRUE(outcome->cashSaved);
    EXPECT_TRUE(outcome->reopenLines.empty());
}

}  // namespace

// The display going away under a playing window: one line in the log and on stderr, the saved
// game committed and closed, a status that says so. The test runs its own X server and kills it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/window/display_loss.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `argv` with stdout and stderr to the files given (or /dev/null), `environment` as its
// environment; 0 when it could not start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const fs::path& out, const fs::path& err, int fd3 = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

constexpr int kStillRunning = -1000;

// The process's exit status once it ends (-1 when a signal ended it), or kStillRunning after
// `limit` (the process is then killed).
int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto giveUp = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > giveUp) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kStillRunning;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
        dir_ = fs::temp_directory_path() / ("offroad-display-loss-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
    }
    void TearDown() override {
        for (pid_t pid : {game_, server_})
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        fs::remove_all(dir_);
    }

    // Starts an X server of the test's own; its display number, or "" when it did not start.
    std::string startServer() {
        int fds[2];
        if (pipe(fds) != 0) return "";
        server_ =
            spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                  {}, "/dev/null", dir_ / "xvfb.err", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        return number;
    }

    static std::string unusedDisplay() {
        const std::string sockets = slurp("/proc/net/unix");
        const int first = 300 + getpid() % 400;
        for (int n = first; n < first + 200; ++n) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") && !fs::exists(name) &&
                sockets.find(name + "\n") == std::string::npos)
                return std::to_string(n);
        }
        return "";
    }

    // Starts the game on a server of its own, kills the server once the menu is up and waits
    // for the game to end; nothing when the game was still running 20 s later.
    std::optional<Outcome> runUntilTheDisplayIsKilled() {
        fs::remove_all(dir_ / "data");
        const std::string display = startServer();
        EXPECT_FALSE(display.empty()) << slurp(dir_ / "xvfb.err");
        if (display.empty()) return std::nullopt;
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=") &&
                !entry.starts_with("XDG_RUNTIME_DIR="))
                environment.push_back(entry);
        }
        environment.push_back("DISPLAY=:" + display);
        environment.push_back("SDL_AUDIODRIVER=dummy");
        environment.push_back("XDG_RUNTIME_DIR=" + (dir_ / "run").string());
        game_ = spawn({OFFROAD_BINARY, "--data-dir", (dir_ / "data").string(), "play"}, environment,
                      dir_ / "out", dir_ / "err");
        EXPECT_GT(game_, 0);
        if (game_ <= 0) return std::nullopt;

        // The menu is up once its ads have loaded; the saved game has been written by then.
        const auto giveUp = Clock::now() + std::chrono::seconds(120);
        while (!logSays("Interstitial ad loaded") && Clock::now() < giveUp &&
               waitpid(game_, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!logSays("Interstitial ad loaded")) {
            ADD_FAILURE() << "the menu never came up: " << slurp(dir_ / "err");
            return std::nullopt;
        }
        kill(server_, SIGKILL);
        waitpid(server_, nullptr, 0);
        server_ = 0;
        // What a killed server cannot clean up itself.
        std::error_code ec;
        fs::remove("/tmp/.X" + display + "-lock", ec);
        fs::remove("/tmp/.X11-unix/X" + display, ec);

        Outcome outcome;
        outcome.status = waitFor(game_, std::chrono::seconds(20));
        game_ = 0;
        if (outcome.status == kStillRunning) return std::nullopt;
        outcome.err = slurp(dir_ / "err");
        outcome.log = slurp(dir_ / "data" / "offroad-bus.log");
        outcome.writeAheadLogLeft = fs::exists(dir_ / "data" / "prefs.sqlite-wal");
        engine::Log reopened;
        auto store = engine::PreferenceStore::open(dir_ / "data" / "prefs.sqlite", reopened);
        outcome.cashSaved = store->hasKey("Cash");
        outcome.reopenLines = reopened.lines();
        return outcome;
    }

    bool logSays(const std::string& text) const {
        return slurp(dir_ / "data" / "offroad-bus.log").find(text) != std::string::npos;
    }

    fs::path dir_;
    pid_t server_ = 0;
    pid_t game_ = 0;
};

TEST_F(DisplayLoss, IsOneLineInTheLogAndOnStderrTheStoreClosedAndStatusThree) {
    std::optional<Outcome> outcome;
    // Now and then on a busy shared machine a connection outlives its killed server and the game
    // carries on drawing for a display that is gone; such a run shows nothing and is run again.
    for (int attempt = 1; attempt <= 3 && !outcome; ++attempt) {
        SCOPED_TRACE(attempt);
        outcome = runUntilTheDisplayIsKilled();
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(outcome) << "the game never noticed its display go, in 3 runs";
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

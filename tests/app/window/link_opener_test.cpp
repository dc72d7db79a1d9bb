// Web links from the windowed game: which links go to the desktop's opener, how it is started
// (one argument, no shell, not waited for, holding none of the game's files) and how the links
// are logged.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/window/link_opener.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "kits/analytics/analytics.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(LinkOpener, OnlyWebLinksWithoutSpacesOrControlCharactersAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    for (const Case& c : {
             Case{"http://example.org", true},
             Case{"https://example.org/privacy?lang=en#top", true},
             Case{"HTTPS://EXAMPLE.ORG", true},
             Case{"https://example.org/a;b$(c)`d`", true},
             Case{"javascript:alert(1)", false},
             Case{"file:///etc/passwd", false},
             Case{"ftp://example.org", false},
             Case{"", false},
             Case{"https://", false},
             Case{"http://example.org/with space", false},
             Case{"http://example.org/\nsecond", false},
             Case{"http://example.org/\ttab", false},
             Case{std::string("http://example.org/\0x", 21), false},
             Case{"http://example.org/\x7f", false},
             Case{"httpx://example.org", false},
             Case{" http://example.org", false},
             Case{"--help", false},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(refusedLinkReason(c.url).empty(), c.accepted) << refusedLinkReason(c.url);
    }
}

class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path script = dir_ / "fake-opener";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "ls -l /proc/self/fd > \"$0.fds\"\n"
                                 "out=\"$0.args\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

    // What the opener was given, once it has written it and ended.
    std::string argsSeen(LinkOpener& opener) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((opener.running() > 0 || !fs::exists(dir_ / "fake-opener.args")) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            opener.reap();
        }
        std::ifstream in(dir_ / "fake-opener.args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The descriptors the opener's own child (ls) was started with beyond the standard streams,
    // as "N -> TARGET", leaving out the folder ls opened to list them.
    std::vector<std::string> descriptorsInherited() const {
        std::vector<std::string> inherited;
        std::ifstream in(dir_ / "fake-opener.fds");
        for (std::string line; std::getline(in, line);) {
            const size_t arrow = line.find(" -> ");
            if (arrow == std::string::npos) continue;
            const size_t space = line.rfind(' ', arrow - 1);
            const int fd = std::stoi(line.substr(space + 1, arrow - space - 1));
            const std::string target = line.substr(arrow + 4);
            if (fd > STDERR_FILENO && !target.starts_with("/proc/"))
                inherited.push_back(std::to_string(fd) + " -> " + target);
        }
        return inherited;
    }

    support::TempDir temp_{"opener"};
    const std::filesystem::path dir_ = temp_.path();
    std::string oldPath_;
};

std::vector<int> openDescriptors() {
    std::vector<int> fds;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        fds.push_back(std::stoi(entry.path().filename().string()));
    return fds;
}

TEST_F(FakeOpener, TheLinkIsTheOpenersOneArgumentWithNoShellBetween) {
    LinkOpener opener("fake-opener");
    const std::string url = "https://example.org/a;touch${IFS}pwned;$(id)`id`&b=|c";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(argsSeen(opener), "1\n" + url + "\n");
    EXPECT_EQ(opener.running(), 0u) << "the ended opener was collected";
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

// The game's log, analytics journal and saved game are open while it plays, and a library may
// have opened a file without close-on-exec: the opener gets none of them.
TEST_F(FakeOpener, TheOpenerGetsTheStandardStreamsAndNoOtherFile) {
    engine::log().openFile(dir_ / "offroad-bus.log");
    kits::analytics::openJournal(dir_ / "analytics.jsonl");
    auto store = engine::PreferenceStore::open(dir_ / "prefs.sqlite", engine::log());
    store->setInt("Cash", 1);
    const int plain = ::open((dir_ / "library.file").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(plain, 0);
    LinkOpener opener("fake-opener");
    ASSERT_TRUE(opener.open("https://example.org"));
    EXPECT_EQ(argsSeen(opener), "1\nhttps://example.org\n");
    const std::vector<std::string> inherited = descriptorsInherited();
    ::close(plain);
    store.reset();
    kits::analytics::closeJournal();
    engine::log().closeFile();
    EXPECT_TRUE(fs::exists(dir_ / "fake-opener.fds"));
    for (const std::string& fd : inherited)
        ADD_FAILURE() << "the opener inherited " << fd;
}

// The files the game opens itself are closed on exec, so that no program started any other way
// holds them either.
TEST_F(FakeOpener, TheGamesOwnFilesAreClosedOnExec) {
    const std::vector<int> before = openDescriptors();
    engine::log().openFile(dir_ / "offroad-bus.log");
    kits::analytics::openJournal(dir_ / "analytics.jsonl");
    auto store = engine::PreferenceStore::open(dir_ / "prefs.sqlite", engine::log());
    store->setInt("Cash", 1);
    // Writes wait in memory until the commit, which opens the write-ahead log.
    store->commit();
    int opened = 0;
    for (int fd : openDescriptors()) {
        if (std::find(before.begin(), before.end(), fd) != before.end()) continue;
        std::error_code ec;
        const fs::path target = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        // The listing's own descriptor is gone by now.
        if (ec) continue;
        ++opened;
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd << " -> " << target;
    }
    store.reset();
    kits::analytics::closeJournal();
    engine::log().closeFile();
    EXPECT_GE(opened, 3) << "the log, the journal and the store";
}

TEST_F(FakeOpener, LoggedLinksShowInvisibleAndReorderingCharactersEscaped) {
    LinkOpener opener("fake-opener");
    engine::log().setCapture(true);
    engine::log().setEcho(false);
    // A right-to-left override makes "https://example.org/\u202egnp.exe" read as ending in
    // "exe.png"; a zero-width space hides in a host name.
    ASSERT_TRUE(opener.open("https://example.org/\u202egnp.exe"));
    ASSERT_TRUE(opener.open("https://exa\u200bmple.org/\xff"));
    opener.open("javascript:\u2066alert(1)\u2069");
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::log().lines())
        lines.push_back(line.text);
    engine::log().setEcho(true);
    engine::log().setCapture(false);
    argsSeen(opener);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "link handed to fake-opener: \"https://example.org/\\u202egnp.exe\"");
    EXPECT_EQ(lines[1], "link handed to fake-opener: \"https://exa\\u200bmple.org/\\xff\"");
    EXPECT_EQ(lines[2],
              "link not opened: only http and https links are opened: "
              "\"javascript:\\u2066alert(1)\\u2069\"");
}

TEST_F(FakeOpener, TheRuntimesOpenerRefusesOtherLinksAndSaysSo) {
    auto opener = std::make_shared<LinkOpener>("fake-opener");
    const auto open = urlOpenerFor(opener);
    engine::log().setCapture(true);
    open("file:///etc/passwd");
    bool warned = false;
    for (const engine::LogLine& line : engine::log().lines())
        warned = warned || (line.level == engine::LogLevel::Warning &&
                            line.text.find("link not opened") != std::string::npos &&
                            line.text.find("file:///etc/passwd") != std::string::npos);
    engine::log().setCapture(false);
    EXPECT_TRUE(warned);
    EXPECT_EQ(opener->running(), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "fake-opener.args"));
}

TEST_F(FakeOpener, AMissingOpenerIsAWarningNotACrash) {
    LinkOpener opener("no-such-opener-program");
    engine::log().setEcho(false);
    EXPECT_FALSE(opener.open("https://example.org"));
    engine::log().setEcho(true);
    EXPECT_EQ(opener.running(), 0u);
}

}  // namespace
}  // namespace app

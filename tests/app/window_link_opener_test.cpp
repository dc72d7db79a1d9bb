// Web links from the windowed game: which links go to the desktop's opener, and how it is
// started (one argument, no shell, not waited for).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/window/link_opener.h"
#include "engine/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// refusedLinkReason() returns an empty text for a link that may be opened and the reason for one
// that may not, so the table compares emptiness with `accepted`.
TEST(LinkOpener, OnlyWebLinksWithoutSpacesOrControlCharactersAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Shell characters such as ; and $( ) are accepted, because no shell reads the link. The case
    // with a zero byte passes its length, 21, since the text would otherwise end at the zero and
    // become an acceptable link. "--help" has no web scheme and would look like an option to the
    // opener.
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

// Puts a small script in front of PATH under the name the tests give to LinkOpener. The script
// writes down the arguments it got, and argsSeen() reads them back.
class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("offroad-opener-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path script = dir_ / "fake-opener";
        // The first line written is the number of arguments, then one line for each. The script
        // writes to a .tmp file and renames it at the end, so the test cannot read a half-written
        // list. The stream closes with the statement; a file still open for writing could not be
        // started.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$0.args\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        // The old PATH stays behind the new folder, because the script itself needs to find mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // What the opener was given, once it has written it and ended.
    std::string argsSeen(LinkOpener& opener) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits for both the end of the process and its file. reap() collects the ended opener,
        // which is what brings running() down to 0. After ten seconds it gives up, and a missing
        // file then reads as an empty text.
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

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(FakeOpener, TheLinkIsTheOpenersOneArgumentWithNoShellBetween) {
    LinkOpener opener("fake-opener");
    // In a shell this link would run touch and id. ${IFS} stands for white space there, so the
    // command needs no space, which the link check would refuse.
    const std::string url = "https://example.org/a;touch${IFS}pwned;$(id)`id`&b=|c";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(argsSeen(opener), "1\n" + url + "\n");
    EXPECT_EQ(opener.running(), 0u) << "the ended opener was collected";
    // The file that the link's touch command would have left in the working folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(FakeOpener, TheRuntimesOpenerRefusesOtherLinksAndSaysSo) {
    auto opener = std::make_shared<LinkOpener>("fake-opener");
    // The returned function is what the runtime calls with a link. The test keeps its own pointer
    // to the opener, so it can still ask it about running processes.
    const auto open = urlOpenerFor(opener);
    engine::log().setCapture(true);
    open("file:///etc/passwd");
    bool warned = false;
    // The level, the reason and the link must all be in the same log line; spread over several
    // lines they would not count.
    for (const engine::LogLine& line : engine::log().lines())
        warned = warned || (line.level == engine::LogLevel::Warning &&
                            line.text.find("link not opened") != std::string::npos &&
                            line.text.find("file:///etc/passwd") != std::string::npos);
    // The log is shared by the whole program, so capturing is switched off again for the tests
    // that follow.
    engine::log().setCapture(false);
    EXPECT_TRUE(warned);
    EXPECT_EQ(opener->running(), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "fake-opener.args"));
}

TEST_F(FakeOpener, AMissingOpenerIsAWarningNotACrash) {
    LinkOpener opener("no-such-opener-program");
    // Keeps the expected warning out of the test's output; the log is shared, so echoing is turned
    // on again right after the call.
    engine::log().setEcho(false);
    // A program that cannot be started must be known by the time open() returns, and it must not
    // be left counted as running.
    EXPECT_FALSE(opener.open("https://example.org"));
    engine::log().setEcho(true);
    EXPECT_EQ(opener.running(), 0u);
}

}  // namespace
}  // namespace app

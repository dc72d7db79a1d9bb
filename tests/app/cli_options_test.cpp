// Options every command shares, as the program's command line parses them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;

// Arguments are passed as separate words, so an empty string remains a word of its own after the
// program's path.
support::ProcessRun runProgram(const std::vector<std::string>& args) {
    std::vector<std::string> words = {OFFROAD_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    return support::runProcess(words);
}

TEST(CliOptions, AnEmptyDataDirIsRefusedByEveryCommand) {
    const fs::path cwd = fs::current_path();
    using Words = std::vector<std::string>;
    // The option stands before the command in some cases and after it in another. The scenario
    // case also names a file, yet the data directory must be what is complained about.
    for (const Words& args : {
             Words{"--data-dir", "", "analytics"},
             Words{"--data-dir", "", "prefs", "list"},
             Words{"--data-dir", "", "prefs", "set", "Cash", "int", "5"},
             Words{"prefs", "list", "--data-dir", ""},
             Words{"--data-dir", "", "play", "--headless", "--autopilot"},
             Words{"--data-dir", "", "scenario", "none.scenario"},
             Words{"--data-dir", "", "validate"},
         }) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const support::ProcessRun run = runProgram(args);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--data-dir: a data directory cannot be empty"), std::string::npos)
            << run.err;
    }
    // An empty path joined with a file name is just the file name, so a store opened in an empty
    // data directory would land in the current one.
    EXPECT_FALSE(fs::exists(cwd / "prefs.sqlite"));
}

}  // namespace

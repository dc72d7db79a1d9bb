// Options every command shares, as the program's command line parses them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments pass through the shell, so '' reaches the program as an empty argument. Both
// outputs go to files in a folder that is removed before returning, so no run sees the output of
// the one before. A program ended by a signal gives status -1.
ProgramRun runProgram(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("offroad-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string command = std::string(OFFROAD_BINARY) + " " + args + " > " +
                                (dir / "out").string() + " 2> " + (dir / "err").string();
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

// The option is tried before and after the command and with both kinds of quotes.
TEST(CliOptions, AnEmptyDataDirIsRefusedByEveryCommand) {
    const fs::path cwd = fs::current_path();
    for (const std::string args : {
             "--data-dir '' analytics",
             "--data-dir \"\" prefs list",
             "--data-dir '' prefs set Cash int 5",
             "prefs list --data-dir ''",
             "--data-dir '' play --headless --autopilot",
             "--data-dir '' scenario none.scenario",
             "--data-dir '' validate",
         }) {
        SCOPED_TRACE(args);
        const ProgramRun run = runProgram(args);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--data-dir: a data directory cannot be empty"), std::string::npos)
            << run.err;
    }
    // Joining an empty path with a file name leaves a relative name, so an accepted empty
    // directory would have put the preferences into the working directory, which the program
    // inherits from the test.
    EXPECT_FALSE(fs::exists(cwd / "prefs.sqlite"));
}

}  // namespace

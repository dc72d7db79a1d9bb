// The generators of scenes and clips answer --help with their usage and refuse an option they do
// not know, writing nothing in either case (not even a file named after the option).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;
};

Ran runIn(const fs::path& dir, const std::string& command) {
    const std::string line = "cd '" + dir.string() + "' && " + command + " 2>/dev/null";
    Ran run;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GeneratorOptions, HelpPrintsTheUsageAndUnknownOptionsAreRefusedWritingNothing) {
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const fs::path tools = fs::path(OFFROAD_SOURCE_ASSETS).parent_path() / "tools";
    const fs::path dir =
        fs::temp_directory_path() / ("offroad-generators-" + std::to_string(getpid()));
    struct Case {
        std::string command;
        int status;
        std::string says;
    };
    for (const std::string& generator :
         {"python3 '" + (tools / "make_gameplay_scene.py").string() + "'",
          "python3 '" + (tools / "make_menu_scene.py").string() + "'",
          "sh '" + (tools / "make_clips.sh").string() + "'"}) {
        for (const Case& c : {Case{generator + " --help", 0, "sage: tools/make_"},
                              Case{generator + " -h", 0, "sage: tools/make_"},
                              Case{generator + " --no-such-option", 2, ""},
                              Case{generator + " --check --no-such-option", 2, ""},
                              Case{generator + " a b c", 2, ""}}) {
            SCOPED_TRACE(c.command);
            fs::remove_all(dir);
            fs::create_directories(dir);
            const Ran run = runIn(dir, c.command);
            EXPECT_EQ(run.status, c.status);
            EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
            EXPECT_TRUE(fs::is_empty(dir)) << "it wrote into the folder it ran in";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app

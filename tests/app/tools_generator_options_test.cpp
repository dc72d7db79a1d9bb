// The generators of scenes and clips answer --help with their usage and refuse an option they do
// not know, writing nothing in either case (not even a file named after the option).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(GeneratorOptions, HelpPrintsTheUsageAndUnknownOptionsAreRefusedWritingNothing) {
    if (!support::onPath("python3")) GTEST_SKIP() << "no python3";
    const fs::path tools = fs::path(OFFROAD_SOURCE_ASSETS).parent_path() / "tools";
    const support::TempDir temp("generators");
    using Words = std::vector<std::string>;
    struct Case {
        Words options;
        int status;
        std::string says;
    };
    // Each command in a folder of its own, all started at once: most of each run is the
    // interpreter starting.
    struct Run {
        Words command;
        const Case* expected;
        fs::path dir;
        std::unique_ptr<support::Process> process;
    };
    static const Case kCases[] = {{{"--help"}, 0, "sage: tools/make_"},
                                  {{"-h"}, 0, "sage: tools/make_"},
                                  {{"--no-such-option"}, 2, ""},
                                  {{"--check", "--no-such-option"}, 2, ""},
                                  {{"a", "b", "c"}, 2, ""}};
    std::vector<Run> runs;
    for (const Words& generator : {Words{"python3", (tools / "make_gameplay_scene.py").string()},
                                   Words{"python3", (tools / "make_menu_scene.py").string()},
                                   Words{"sh", (tools / "make_clips.sh").string()}}) {
        for (const Case& c : kCases) {
            Run run{generator, &c, temp / ("run" + std::to_string(runs.size())), nullptr};
            run.command.insert(run.command.end(), c.options.begin(), c.options.end());
            fs::create_directories(run.dir);
            support::ProcessOptions inDir;
            inDir.workingDir = run.dir;
            run.process = std::make_unique<support::Process>(run.command, inDir);
            runs.push_back(std::move(run));
        }
    }
    for (Run& run : runs) {
        SCOPED_TRACE(::testing::PrintToString(run.command));
        EXPECT_EQ(run.process->failure(), "");
        EXPECT_EQ(run.process->wait(), run.expected->status);
        const std::string out = run.process->out();
        EXPECT_NE(out.find(run.expected->says), std::string::npos) << out;
        EXPECT_TRUE(fs::is_empty(run.dir)) << "it wrote into the folder it ran in";
    }
}

}  // namespace
}  // namespace app

// The generators of scenes and clips answer --help with their usage and refuse an option they do
// not know, writing nothing in either case (not even a file named after the option).

#include <gtest/gtest.h>

#include <filesystem>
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
    const fs::path dir = temp / "run";
    using Words = std::vector<std::string>;
    struct Case {
        Words options;
        int status;
        std::string says;
    };
    for (const Words& generator : {Words{"python3", (tools / "make_gameplay_scene.py").string()},
                                   Words{"python3", (tools / "make_menu_scene.py").string()},
                                   Words{"sh", (tools / "make_clips.sh").string()}}) {
        for (const Case& c :
             {Case{{"--help"}, 0, "sage: tools/make_"}, Case{{"-h"}, 0, "sage: tools/make_"},
              Case{{"--no-such-option"}, 2, ""}, Case{{"--check", "--no-such-option"}, 2, ""},
              Case{{"a", "b", "c"}, 2, ""}}) {
            Words command = generator;
            command.insert(command.end(), c.options.begin(), c.options.end());
            SCOPED_TRACE(::testing::PrintToString(command));
            fs::remove_all(dir);
            fs::create_directories(dir);
            support::ProcessOptions inDir;
            inDir.workingDir = dir;
            const support::ProcessRun run = support::runProcess(command, inDir);
            EXPECT_EQ(run.status, c.status);
            EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
            EXPECT_TRUE(fs::is_empty(dir)) << "it wrote into the folder it ran in";
        }
    }
}

}  // namespace
}  // namespace app

// Second names of scenes: an aliases file in a scene folder, and what a bad one reports.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_aliases.h"
#include "support/temp_dir.h"

namespace engine::test {
namespace {

class SceneAliases : public ::testing::Test {
  protected:
    SceneAliases() {
        // The object M lets a test tell that this scene was the one loaded.
        write("Menu.json", R"({"objects": [{"name": "M"}]})");
        // A second valid scene, used as another alias target and as a name that an alias may not
        // take.
        write("Other.json", R"({"objects": []})");
    }

    void write(const std::string& file, const std::string& text) const {
        // Opening truncates, so a repeated write replaces the file. The temporary stream closes at
        // the end of the statement, so the text is on disk before a lookup reads it.
        std::ofstream(dir_ / file) << text;
    }
    [[nodiscard]] SceneFileLookup lookUp(std::string_view name) const {
        return lookUpSceneFile({dir_}, name);
    }

    support::TempDir temp_{"scene-aliases"};
    // Members are initialised in declaration order, so this must stay below temp_, whose path it
    // takes.
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(SceneAliases, AnAliasLoadsItsSceneUnderTheNameAskedFor) {
    // One text covers what the reader must skip: a comment line, an empty line, spaces around the
    // names and a comment after the entry.
    write(kSceneAliasesFile, "# the old name\n\n  Old = Menu   # kept for old saves\n");
    EXPECT_EQ(lookUp("Old").file, dir_ / "Menu.json");
    EXPECT_EQ(lookUp("Menu").file, dir_ / "Menu.json");
    // An unknown name is not an error: both file and error come back empty, so a caller has to
    // look at both to tell "not found" from "bad aliases file".
    EXPECT_TRUE(lookUp("Nope").file.empty());
    EXPECT_TRUE(lookUp("Nope").error.empty());
    EXPECT_TRUE(checkSceneAliases(dir_).empty());

    Runtime runtime(RuntimeConfig{{dir_}});
    // An empty string means that the load succeeded. The scene then goes by the alias it was asked
    // for, not by the name of its file.
    EXPECT_EQ(runtime.loadSceneNow("Old"), "");
    EXPECT_EQ(runtime.activeScene()->name(), "Old");
    EXPECT_NE(runtime.activeScene()->find("/M"), nullptr);
}

TEST_F(SceneAliases, AFolderWithoutAnAliasesFileHasNoAliases) {
    EXPECT_TRUE(lookUp("Old").file.empty());
    EXPECT_TRUE(lookUp("Old").error.empty());
    EXPECT_TRUE(checkSceneAliases(dir_).empty());
}

TEST_F(SceneAliases, ABadLineIsReportedWithItsFileLineAndReason) {
    struct Case {
        const char* text;
        // The part of the message that follows the file path and line number.
        const char* reason;
    };
    // The rows cover bad syntax, a path in place of a name, a missing target, an alias that hides
    // a real scene, and an alias of an alias, which is refused because a target must be a scene
    // file.
    const Case cases[] = {
        {"Old Menu\n", "expected ALIAS = SCENE, two scene names, not \"Old Menu\""},
        {"Old =\n", "expected ALIAS = SCENE, two scene names, not \"Old =\""},
        {"= Menu\n", "expected ALIAS = SCENE, two scene names, not \"= Menu\""},
        {"Old = ../Menu\n", "expected ALIAS = SCENE, two scene names, not \"Old = ../Menu\""},
        {"Old = Me nu\n", "expected ALIAS = SCENE, two scene names, not \"Old = Me nu\""},
        {"Old = Missing\n",
         "alias \"Old\" names scene \"Missing\", which is not a scene file here"},
        {"Other = Menu\n", "alias \"Other\" is also a scene file here"},
        {"Older = Old\n", "alias \"Older\" names scene \"Old\", which is not a scene file here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(kSceneAliasesFile, std::string("# aliases\n") + c.text);
        const std::string expected = (dir_ / kSceneAliasesFile).string() + ":2: " + c.reason;
        // Must hold before front() is called, which is undefined on an empty vector.
        ASSERT_EQ(checkSceneAliases(dir_).size(), 1u);
        EXPECT_EQ(checkSceneAliases(dir_).front(), expected);
        // One bad line spoils the whole file for alias lookups: "Old" gets this error even when
        // the line is about "Other" or "Older".
        EXPECT_EQ(lookUp("Old").error, expected);
        EXPECT_TRUE(lookUp("Old").file.empty());
        EXPECT_EQ(lookUp("Menu").file, dir_ / "Menu.json") << "a scene's own name still works";
    }
    // The second entry is the one reported, even though it names another valid scene; neither
    // silently wins.
    write(kSceneAliasesFile, "Old = Menu\nOld = Other\n");
    EXPECT_EQ(checkSceneAliases(dir_).front(),
              (dir_ / kSceneAliasesFile).string() + ":2: alias \"Old\" is given twice");
}

TEST_F(SceneAliases, ALoadThroughABadAliasesFileLogsWhy) {
    write(kSceneAliasesFile, "Old = Missing\n");
    Runtime runtime(RuntimeConfig{{dir_}});
    // Drops what was logged while the runtime was set up, so the lines checked below belong to the
    // load.
    log().clearCapture();
    const std::string error = runtime.loadSceneNow("Old");
    // The reason from the aliases file is wrapped in a message naming the scene asked for, and the
    // same text is both returned and logged.
    EXPECT_EQ(error,
              "Scene 'Old' couldn't be loaded: " + (dir_ / kSceneAliasesFile).string() +
                  ":1: alias \"Old\" names scene \"Missing\", which is not a scene file here");
    ASSERT_FALSE(log().lines().empty());
    EXPECT_EQ(log().lines().back().text, error);
}

}  // namespace
}  // namespace engine::test

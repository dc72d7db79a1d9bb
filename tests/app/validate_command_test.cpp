// `validate` loads scene files through the scene reader, so it refuses bad wiring and bad
// values with the reader's message, and fails when it finds nothing to check.

#include "app/validate_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

class ValidateScenes : public ::testing::Test {
  protected:
    // A scene whose button's wiring is `onClick`.
    void writeScene(const std::string& name, const std::string& onClick) {
        // onClick goes into the text unquoted, so it has to be a complete JSON value. The stream
        // is a temporary: it closes at the end of the statement, so the file is on disk before
        // validate() reads it.
        std::ofstream(dir_ / (name + ".json")) << R"({"objects": [
            {"name": "Canvas", "children": [
                {"name": "PausePanel", "active": false},
                {"name": "PauseButton", "components": [{"type": "Button", "onClick": )"
                                               << onClick << "}]}]}]}\n";
    }
    // The two streams are not cleared, so a second call in one test would add to the first call's
    // text.
    int validate() { return validateScenes(dir_, {}, out_, err_); }

    support::TempDir temp_{"validate"};
    const std::filesystem::path dir_ = temp_.path();
    std::ostringstream out_, err_;
};

TEST_F(ValidateScenes, AcceptsSwitchesOfObjectsThatExist) {
    writeScene("Good", R"([{"target": "/Canvas/PausePanel", "setActive": true}])");
    EXPECT_EQ(validate(), 0);
    EXPECT_EQ(out_.str(), "ok Good\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ValidateScenes, RefusesASwitchOfAMissingObjectOrWithAWrongValue) {
    // One good scene beside two bad ones: the good one is still reported, and both bad ones get
    // their message, so a refusal does not end the run. The [0] in the messages is the place of
    // the entry in the onClick list.
    writeScene("Good", R"([{"target": "/Canvas/PausePanel", "setActive": false}])");
    writeScene("Missing", R"([{"target": "/Canvas/PausePanle", "setActive": true}])");
    writeScene("Wrong", R"([{"target": "/Canvas/PausePanel", "setActive": "on"}])");
    EXPECT_EQ(validate(), 1);
    EXPECT_EQ(out_.str(), "ok Good\n");
    EXPECT_EQ(err_.str(),
              (dir_ / "Missing.json").string() +
                  ": /Canvas/PauseButton: Button.onClick: [0]: no object at "
                  "/Canvas/PausePanle\n" +
                  (dir_ / "Wrong.json").string() +
                  ": /Canvas/PauseButton: Button.onClick: [0]: \"setActive\": expected true "
                  "or false, got a text\n");
}

// Finding nothing to check is a failure that says where the scenes were looked for, so a
// wrong assets folder is never reported as every scene being fine.
TEST_F(ValidateScenes, NoSceneFilesFailsAndNamesTheFolder) {
    // The folder is not empty, which shows that files without the .json ending do not count as
    // scenes.
    std::ofstream(dir_ / "notes.txt") << "not a scene";
    const struct {
        fs::path folder;
        std::string error;
    } cases[] = {
        {dir_, "validate: no scene files (*.json) in " + dir_.string() + "\n"},
        {dir_ / "missing", "validate: cannot read the scene folder " + (dir_ / "missing").string() +
                               ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        // Fresh streams for each case, as the text of the first would otherwise be compared with
        // the second's.
        std::ostringstream out, err;
        EXPECT_EQ(validateScenes(c.folder, {}, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.error);
    }
}

TEST_F(ValidateScenes, EverySceneFileOfTheFolderIsChecked) {
    // Layer 99 lies outside 0 to 31. A.json is fine and is still listed as ok, although the run as
    // a whole returns 1.
    std::ofstream(dir_ / "B.json") << R"({"objects": [{"name": "A", "layer": 99}]})";
    std::ofstream(dir_ / "A.json") << R"({"objects": [{"name": "A"}]})";
    std::ostringstream out, err;
    EXPECT_EQ(validateScenes(dir_, {}, out, err), 1);
    EXPECT_EQ(out.str(), "ok A\n");
    EXPECT_EQ(err.str(), (dir_ / "B.json").string() +
                             ": /A: layer: expected an integer from 0 to 31, got 99\n");
}

}  // namespace
}  // namespace app

#include "app/validate_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

class ValidateCommandTest : public ::testing::Test {
  protected:
    ValidateCommandTest()
        : dir_(fs::temp_directory_path() / ("offroad-validate-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
    }
    ~ValidateCommandTest() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Finding nothing to check is a failure that says where the scenes were looked for, so a
// wrong assets folder is never reported as every scene being fine.
TEST_F(ValidateCommandTest, NoSceneFilesFailsAndNamesTheFolder) {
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
        std::ostringstream out, err;
        EXPECT_EQ(validateScenes(c.folder, {}, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.error);
    }
}

TEST_F(ValidateCommandTest, EverySceneFileOfTheFolderIsChecked) {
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

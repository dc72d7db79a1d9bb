// `validate` loads scene files through the scene reader, so it refuses bad wiring with the
// reader's message.

#include "app/validate_command.h"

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
    ValidateScenes()
        : dir_(fs::temp_directory_path() /
               ("offroad-validate-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ValidateScenes() override { fs::remove_all(dir_); }

    // A scene whose button's wiring is `onClick`.
    void writeScene(const std::string& name, const std::string& onClick) {
        std::ofstream(dir_ / (name + ".json")) << R"({"objects": [
            {"name": "Canvas", "children": [
                {"name": "PausePanel", "active": false},
                {"name": "PauseButton", "components": [{"type": "Button", "onClick": )"
                                               << onClick << "}]}]}]}\n";
    }
    int validate() { return validateScenes(dir_, {}, out_, err_); }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(ValidateScenes, AcceptsSwitchesOfObjectsThatExist) {
    writeScene("Good", R"([{"target": "/Canvas/PausePanel", "setActive": true}])");
    EXPECT_EQ(validate(), 0);
    EXPECT_EQ(out_.str(), "ok Good\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(ValidateScenes, RefusesASwitchOfAMissingObjectOrWithAWrongValue) {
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

}  // namespace
}  // namespace app

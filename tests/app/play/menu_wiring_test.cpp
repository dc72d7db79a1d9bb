// Headless play presses the scenes' buttons, so a button the run needs that the scenes lack,
// hide or keep from taps ends the run with a line naming it; so does a wait that never ends.
// Each case plays a copy of the game's scenes with one thing broken.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/play/menu_driver.h"
#include "app/play/play_session.h"
#include "engine/core/runtime.h"
#include "game/gameplay/main_game_controller.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using Json = nlohmann::json;

// The object at "/Root/Child" in a scene file's object tree, or nullptr.
Json* objectAt(Json& scene, const std::string& path) {
    // The walk holds a pointer into the parsed tree, so what the caller changes through the result
    // is what copyScenesWith later writes out.
    Json* list = &scene["objects"];
    Json* found = nullptr;
    // Skipping the leading slash keeps the first name from being empty: "/Canvas/FakeLoading"
    // gives "Canvas", then "FakeLoading".
    std::stringstream names(path.substr(1));
    for (std::string name; std::getline(names, name, '/');) {
        // Cleared for each name, so a name missing at this depth gives nullptr and not the parent
        // matched one step earlier.
        found = nullptr;
        for (Json& object : *list)
            if (object.value("name", "") == name) found = &object;
        if (!found || !found->contains("children")) return found;
        list = &(*found)["children"];
    }
    return found;
}

// Returns the first component of that type, as a pointer into the object, so edits through it
// reach the scene. An object with no component list gives nullptr, because indexing a missing key
// adds a null value and looping over null does nothing.
Json* componentOf(Json& object, const std::string& type) {
    for (Json& component : object["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

using Change = std::function<void(Json& object)>;

// Builds the edit without running it; copyScenesWith applies it to a fresh copy of the scene.
Change removeButton() {
    return [](Json& object) {
        Json& components = object["components"];
        for (auto it = components.begin(); it != components.end(); ++it)
            if (it->value("type", "") == "Button") {
                // Erasing invalidates the iterator, so the edit leaves at once instead of going on
                // with the loop.
                components.erase(it);
                return;
            }
        FAIL() << "no Button to remove";
    };
}

// Takes one operation out of a button's click steps and leaves the others, so the button is still
// there and can be pressed but no longer makes that call.
Change dropCall(std::string operation) {
    return [operation](Json& object) {
        Json* button = componentOf(object, "Button");
        ASSERT_NE(button, nullptr);
        Json& steps = (*button)["onClick"];
        // The size before the removal is what proves that the edit did something. If the scene no
        // longer had the call, the case would otherwise play an unbroken copy.
        const size_t before = steps.size();
        steps.erase(
            std::remove_if(steps.begin(), steps.end(),
                           [&](const Json& step) { return step.value("call", "") == operation; }),
            steps.end());
        ASSERT_LT(steps.size(), before) << "no call to " << operation;
    };
}

// Assigning by key replaces a field that is there and adds one that is not. The "noSuchField" case
// needs the second: the unknown field is what keeps the menu scene from loading.
Change setField(std::string type, std::string field, Json value) {
    return [type, field, value](Json& object) {
        Json* component = componentOf(object, type);
        ASSERT_NE(component, nullptr) << type;
        (*component)[field] = value;
    };
}

// One way to break the scenes and the output it must cause. The line is looked for anywhere in the
// output, so the "complete panel Next" case can begin its text at the bracket and leave out the
// time and the coins.
struct BrokenCase {
    const char* name;
    const char* scene;
    const char* object;
    Change change;
    const char* line;     // the failure line, from its start up to here
    const char* summary;  // how the summary begins
};

class BrokenScenes : public ::testing::Test {
  protected:
    // A copy of the game's scenes with `change` made to `object` in `scene`.
    void copyScenesWith(const BrokenCase& c) {
        // The cases of one test share this directory. Without clearing it, the copy below would
        // meet the files of the case before and fail, as it is not told to overwrite.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(sceneDirectory(), dir, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = dir / (std::string(c.scene) + ".json");
        Json scene = Json::parse(std::ifstream(file));
        Json* object = objectAt(scene, c.object);
        // A path that no longer exists in the scene is reported here, before the change would go
        // through a null pointer.
        ASSERT_NE(object, nullptr) << c.object;
        c.change(*object);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game reads it.
        std::ofstream(file) << scene.dump(1);
    }

    // Declared before the path below, which is built from it; members are initialised in the order
    // of their declaration.
    support::TempDir temp{"play-broken"};
    const std::filesystem::path dir = temp / "scenes";
};

TEST_F(BrokenScenes, AButtonTheRunNeedsFailsItWithItsName) {
    // A run stops at its first failed level, so the three counts in a summary add up to 11. With
    // the button of level 2 gone, level 1 still completes: 1 completed, 1 failed, 9 not played.
    // The breaks that stop level 1 give 0, 1 and 10.
    const BrokenCase cases[] = {
        {"privacy accept", "MainMenu", "/Canvas/PrivacyPanel/AcceptButton", dropCall("aCCEPT"),
         "level 1: failed in 0.0 s, coins 0 (the button calling aCCEPT under /Canvas/PrivacyPanel "
         "(MyMenu.PrivacyPanel): there is no such button)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"calendar close", "MainMenu", "/Canvas/DailyBonusPanel/CloseButton",
         setField("Button", "interactable", false),
         "level 1: failed in 0.0 s, coins 0 (DailyBonus.CloseBtn "
         "(/Canvas/DailyBonusPanel/CloseButton): the button is not interactable)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"level play mode", "MainMenu", "/Canvas/GaragePanel/ModePanel/CareerButton",
         removeButton(),
         "level 1: failed in 0.0 s, coins 0 (the button calling OnClickMode(0) under "
         "/Canvas/GaragePanel (MyMenu.GaragePanel): there is no such button)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"second level's button", "MainMenu", "/Canvas/LvlsPanel/Level2", removeButton(),
         "level 2: failed in 0.0 s, coins 0 (LevelsData.Levels[1] (/Canvas/LvlsPanel/Level2): "
         "it has no Button)\n",
         "11 levels: 1 completed, 1 failed, 9 not played; wall "},
        {"level list NEXT", "MainMenu", "/Canvas/LvlsPanel/NextButton", removeButton(),
         "level 1: failed in 0.0 s, coins 0 (LevelsData.NEXT (/Canvas/LvlsPanel/NextButton): it "
         "has no Button)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"objective start", "OffroadBusGamePlay", "/Canvas/Objective/StartButton", removeButton(),
         "level 1: failed in 0.0 s, coins 0 (MainGameController.StartBtn "
         "(/Canvas/Objective/StartButton): it has no Button)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"complete panel Next", "OffroadBusGamePlay", "/Canvas/LevelComplete/NextButton",
         dropCall("Next"),
         "(the button calling Next under /Canvas/LevelComplete "
         "(MainGameController.levelCmpltPanel): there is no such button)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"fake loading that never ends", "MainMenu", "/Canvas/FakeLoading",
         setField("FakeLoading", "fakeLoadingSpeed", 0),
         "level 1: failed in 0.0 s, coins 0 (the end of MyMenu.FakeLoading (/Canvas/FakeLoading) "
         "did not happen within 30 s of game time)\n",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
        {"menu scene that does not load", "MainMenu", "/Canvas/FakeLoading",
         setField("FakeLoading", "noSuchField", 1),
         "level 1: failed in 0.0 s, coins 0 (the menu scene after the boot scene did not happen "
         "within 30 s of game time; the game logged: ",
         "11 levels: 0 completed, 1 failed, 10 not played; wall "},
    };
    // The whole run is played once for each case, and the trace names the case, as the checks
    // below are the same lines for all of them.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        copyScenesWith(c);
        HeadlessPlayOptions options;
        options.sceneDirectory = dir;
        std::ostringstream out, err;
        EXPECT_EQ(playHeadless(options, out, err), 1) << out.str() << err.str();
        EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
        // The newline put in front requires the summary to start a line of its own, not to turn up
        // inside the failure text.
        EXPECT_NE(out.str().find("\n" + std::string(c.summary)), std::string::npos) << out.str();
    }
}

// A level the save keeps locked cannot be picked in the list: its button says so.
TEST(MenuDriver, ALockedLevelIsAFailureThatSaysSo) {
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    std::unique_ptr<PlaySession> session;
    // The steps build on one another: open the session, boot to the menu, open the level list,
    // then pick. Each returns an empty string on success, and ASSERT stops the test at the first
    // that does not.
    ASSERT_EQ(PlaySession::open(options, session), "");
    MenuDriver menu(session->runtime());
    ASSERT_EQ(menu.boot(), "");
    ASSERT_EQ(menu.openLevelList(), "");
    // The argument counts from 0 while the scene's names count from 1, so 5 means the button
    // Level6, and the saved key in the message is "Levels5".
    EXPECT_EQ(menu.startLevel(5),
              "LevelsData.Levels[5] (/Canvas/LvlsPanel/Level6): the button is not interactable "
              "(level 6 is locked: \"Levels5\" is not 1)");
    // The 11 buttons have the indexes 0 to 10, so 11 is the first one past the end.
    EXPECT_EQ(menu.startLevel(11), "LevelsData.Levels[11]: the level list has 11 level buttons");
    // The same driver starts a level after two refusals, which shows that a refused pick leaves
    // the menu usable.
    EXPECT_EQ(menu.startLevel(0), "");
    EXPECT_NE(session->runtime().findObjectOfType<game::MainGameController>(true), nullptr);
}

}  // namespace
}  // namespace app

// The gameplay scene's level load builds only the chosen level, intro and bus; the game must see
// the same scene as when every level and bus is built and the controller removes the others.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_file.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"

namespace app {
namespace {

struct Choice {
    const char* name;
    int mode;
    int level;
    int bus;
};

// What the game can see of the scene after some frames: every object with its switch and place,
// the controller's lists, and what was logged.
struct Seen {
    std::vector<std::string> objects;
    std::vector<std::string> lists;
    std::vector<std::string> log;
    size_t built = 0;
};

std::string describeObject(const engine::GameObject& o) {
    const engine::Vec3 p = o.transform().position();
    return o.path() + (o.activeInHierarchy() ? " on " : " off ") + std::to_string(p.x) + " " +
           std::to_string(p.y) + " " + std::to_string(p.z);
}

std::vector<std::string> listed(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& ref : list)
        out.push_back(ref ? ref->path() : std::string("(empty)"));
    return out;
}

// Plays `frames` frames of the gameplay scene, built whole when `whole` (as a build without
// choices makes it) or as a level load makes it.
Seen play(const Choice& c, bool whole, int frames) {
    game::registerTypes();
    engine::log().clearCapture();
    Seen seen;
    {
        engine::Runtime runtime({{sceneDirectory()}});
        runtime.prefs().setInt(game::keys::kMode, c.mode);
        runtime.prefs().setInt(game::keys::kLevelSelected, c.level);
        runtime.prefs().setInt(game::keys::kSelectedVehicle, c.bus);
        if (whole) {
            engine::SceneFileResult built =
                engine::loadSceneFile(runtime, runtime.scenePath(kGameplayScene), kGameplayScene);
            EXPECT_TRUE(built.scene) << built.error;
            if (!built.scene) return seen;
            seen.built = built.scene->objects().size();
            runtime.installScene(std::move(built.scene));
        } else {
            EXPECT_EQ(runtime.loadSceneNow(kGameplayScene), "");
            seen.built = runtime.activeScene()->objects().size();
        }
        for (int i = 0; i < frames; ++i)
            runtime.frame();
        for (const auto& o : runtime.activeScene()->objects())
            seen.objects.push_back(describeObject(*o));
        const engine::GameObject* managers =
            runtime.activeScene()->find("/Managers/GameController");
        const auto* controller =
            managers ? managers->getComponent<game::MainGameController>() : nullptr;
        EXPECT_NE(controller, nullptr);
        if (controller)
            for (const auto* list :
                 {&controller->Levels, &controller->PlayerCar, &controller->LvlCutScens,
                  &controller->LvlObj, &controller->LevelSpawnPoint, &controller->lvlCmpltCams})
                for (std::string& entry : listed(*list))
                    seen.lists.push_back(std::move(entry));
    }
    for (const engine::LogLine& line : engine::log().lines())
        seen.log.push_back(line.text);
    engine::log().clearCapture();
    return seen;
}

class LevelLoad : public ::testing::TestWithParam<Choice> {
  protected:
    void SetUp() override { engine::log().setEcho(false); }
    void TearDown() override { engine::log().setEcho(true); }
};

// Past the intro, with the level's objects switched on.
constexpr int kFrames = 400;

TEST_P(LevelLoad, ShowsTheGameWhatTheWholeSceneWithItsRemovalsShows) {
    const Seen whole = play(GetParam(), true, kFrames);
    const Seen level = play(GetParam(), false, kFrames);
    EXPECT_EQ(level.objects, whole.objects);
    EXPECT_EQ(level.lists, whole.lists);
    EXPECT_EQ(level.log, whole.log);
    if (GetParam().mode == 0)
        EXPECT_LT(level.built * 3, whole.built) << "a level load builds one level and one bus";
    else
        EXPECT_EQ(level.built, whole.built) << "the test drive keeps the scene as held";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelLoad,
    ::testing::Values(Choice{"FirstLevelFirstBus", 0, 0, 0}, Choice{"DropOffLevel", 0, 4, 2},
                      Choice{"LatePickUpLevel", 0, 8, 4}, Choice{"LastLevel", 0, 10, 1},
                      Choice{"NoSuchLevelOrBus", 0, 99, 7}, Choice{"TestDrive", 1, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app

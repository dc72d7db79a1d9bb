// What the player sees through the gameplay scene's cameras, with the window's own view
// matrices: the chase camera shows the road ahead over the bus, in every level and in the test
// drive, and each level's completion camera holds the whole bus inside its picture (within the
// few metres it still draws behind the complete panel) and clear of the ad banners.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/scenario/scenario_run.h"
#include "app/window/scene3d/camera_view.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"
#include "kits/vehicle/car_controller.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// Floats on purpose: the width over the height is passed on as the aspect ratio, about 1.78, where
// integer division would give 1.
constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
// Levels and buses are numbered from 0 in the code, so the last ones are 10 and 4. Messages and
// scene paths number the levels from 1.
constexpr int kLevels = 11, kBuses = 5;

// A box on the 1280 x 720 canvas, origin bottom left.
struct Area {
    // Starts inside out, so that the first point merged in sets all four edges: for x = 400,
    // min(1e9, 400) and max(-1e9, 400) both give 400. Until then the area holds no point and
    // overlaps no canvas area.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Strict comparisons, so areas that only touch do not overlap: a bus whose top edge is at y =
    // 670 is still clear of the upper banners.
    [[nodiscard]] bool overlaps(const Area& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    [[nodiscard]] bool holds(float x, float y) const {
        return x0 <= x && x <= x1 && y0 <= y && y <= y1;
    }
};

// The banners' slots: top left and top right 320 x 50, bottom left 300 x 250.
constexpr Area kPicture{0, 0, kCanvasWidth, kCanvasHeight};
// The origin is at the bottom, so the top slots begin at 720 - 50 = 670, and the right one begins
// at 1280 - 320 = 960.
const std::array<Area, 3> kBanners{Area{0, 670, 320, 720}, Area{960, 670, 1280, 720},
                                   Area{0, 0, 300, 250}};

// Where a world point lands through the view: canvas position and its depth along the view.
struct Seen {
    float x = 0, y = 0, depth = 0;
    bool inFront = false;
};

// Projects the point and divides by the fourth clip component to get canvas units. Depth comes
// from the view matrix alone, in metres, so it can be compared with the camera's clip planes.
Seen look(const CameraView& view, Vec3 world) {
    const std::array<float, 4> clip = transformPoint4(view.viewProjection, world);
    Seen s;
    s.depth = transformPoint(view.view, world).z;
    // At or behind the camera the divisor is near zero or negative, and dividing would throw the
    // point far off or mirror it into the picture. Such a point keeps x and y at 0, so callers
    // must ask inFront first.
    s.inFront = clip[3] > 1e-4f;
    if (!s.inFront) return s;
    // Maps -1..1 onto the canvas: 0 lands at x = 640, the middle, and 1 at x = 1280, the right
    // edge.
    s.x = (clip[0] / clip[3] * 0.5f + 0.5f) * kCanvasWidth;
    s.y = (clip[1] / clip[3] * 0.5f + 0.5f) * kCanvasHeight;
    return s;
}

// The eight corners of the bus body as drawn (its renderer's box on the bus's placement).
std::vector<Vec3> busCorners(const engine::GameObject& bus) {
    const engine::Renderer* body = nullptr;
    for (const engine::Renderer* r : bus.getComponentsInChildren<engine::Renderer>(true))
        if (r->mesh == engine::MeshKind::Bus) body = r;
    std::vector<Vec3> corners;
    if (!body) return corners;
    const engine::Transform& t = body->transform();
    // The three bits of k choose the side on x, y and z. For k = 5, binary 101, the corner is at
    // +x, -y, +z.
    for (int k = 0; k < 8; ++k) {
        const Vec3 local{body->meshCenter.x + body->meshSize.x * ((k & 1) ? 0.5f : -0.5f),
                         body->meshCenter.y + body->meshSize.y * ((k & 2) ? 0.5f : -0.5f),
                         body->meshCenter.z + body->meshSize.z * ((k & 4) ? 0.5f : -0.5f)};
        corners.push_back(t.position() + t.rotation() * local);
    }
    return corners;
}

// Leaves the choice among the runtime's cameras to activeCamera, so a test judges the view that is
// really in use. The reference belongs to the running scene and must not be kept across another
// begin.
const engine::Camera& liveCamera(engine::Runtime& runtime) {
    std::vector<engine::Ref<engine::Camera>> cameras;
    for (engine::Camera* c : runtime.findObjectsOfType<engine::Camera>())
        cameras.emplace_back(*c);
    const engine::Camera* best = activeCamera(cameras);
    EXPECT_NE(best, nullptr);
    return *best;
}

class WorldFraming : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { game::registerTypes(); }
    void SetUp() override {
        run_ = std::make_unique<scenario::ScenarioRun>(
            dir_, std::vector<fs::path>{sceneDirectory()}, adUnitCatalogue());
    }
    // Ends the run while the temporary directory object it was given is still alive.
    void TearDown() override { run_.reset(); }

    // Writes the choices into the preferences before the start, so the scene finds them when it
    // boots. Mode 0 plays a level and mode 1 is the test drive. Each call starts the scene again,
    // so take the controller from the latest call.
    game::MainGameController& begin(int mode, int level, int bus) {
        run_->prefs().setInt(game::keys::kMode, mode);
        run_->prefs().setInt(game::keys::kLevelSelected, level);
        run_->prefs().setInt(game::keys::kSelectedVehicle, bus);
        scenario::Boot boot;
        boot.scene = "OffroadBusGamePlay";
        boot.noAds = true;
        EXPECT_EQ(run_->start(boot), "");
        return *game::MainGameController::instance;
    }
    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class F>
    bool runUntil(F done, double seconds) {
        // Counts 60 frames to a second, so 10 seconds allow 600 frames. The condition is asked
        // before each frame and once more after the last; if it holds already, no frame is run.
        for (int k = 0; k < int(seconds * 60); ++k) {
            if (done()) return true;
            run_->frame();
        }
        return done();
    }
    engine::Runtime& runtime() { return *run_->runtime(); }

    // The road 30 m ahead of the bus's middle shows in the picture, not behind the bus.
    void expectRoadAheadShows(const engine::GameObject& bus, const std::string& where) {
        // No frame runs between here and the end of the checks, so the camera, the bus and the
        // road point all belong to the same moment.
        const CameraView view =
            CameraView::through(liveCamera(runtime()), kCanvasWidth / kCanvasHeight);
        Area busArea;
        for (Vec3 corner : busCorners(bus)) {
            const Seen s = look(view, corner);
            ASSERT_TRUE(s.inFront) << where << ": a corner of the bus lies behind the camera";
            busArea = {std::min(busArea.x0, s.x), std::min(busArea.y0, s.y),
                       std::max(busArea.x1, s.x), std::max(busArea.y1, s.y)};
        }
        // Flattened and made unit length again, so that a bus pitched on a slope still gives a
        // full 30 m on the level. The 0.9 m then lowers the point from the bus's origin towards
        // the road.
        Vec3 forward = bus.transform().forward();
        forward.y = 0;
        const Vec3 ahead =
            bus.transform().position() + engine::normalized(forward) * 30.0f - Vec3::up() * 0.9f;
        const Seen road = look(view, ahead);
        // The inFront test is needed beside the bounds, because a point behind the camera keeps 0,
        // 0, which counts as inside the picture.
        EXPECT_TRUE(road.inFront && kPicture.holds(road.x, road.y))
            << where << ": the road ahead lies outside the picture, at " << road.x << ", "
            << road.y;
        // Uses the upright rectangle around all eight corners, which is never smaller than the
        // body's box as seen, so the check errs on the strict side.
        EXPECT_FALSE(busArea.holds(road.x, road.y))
            << where << ": the bus (" << busArea.x0 << ".." << busArea.x1 << " x " << busArea.y0
            << ".." << busArea.y1 << ") hides the road ahead at " << road.x << ", " << road.y;
    }

    // These three depend on their order: dir_ is taken from temp_, and run_ is built in SetUp from
    // dir_.
    support::TempDir temp_{"framing"};
    const std::filesystem::path dir_ = temp_.path();
    std::unique_ptr<scenario::ScenarioRun> run_;
};

TEST_F(WorldFraming, TheChaseCameraShowsTheRoadAheadInEveryLevelAndTheTestDrive) {
    for (int level = 0; level < kLevels; ++level) {
        const std::string where = "level " + std::to_string(level + 1);
        // Takes the buses in turn, so levels 0 to 10 use 0, 1, 2, 3, 4, 0 and so on, and each bus
        // is seen in at least two levels.
        game::MainGameController& c = begin(0, level, level % kBuses);
        ASSERT_TRUE(runUntil([&] { return c.LvlObjective->activeInHierarchy(); }, 10)) << where;
        run_->frame();
        expectRoadAheadShows(*c.currentBus(), where);
    }
    for (int bus = 0; bus < kBuses; ++bus) {
        game::MainGameController& c = begin(1, 0, bus);
        run_->frame();
        expectRoadAheadShows(*c.currentBus(), "the test drive with bus " + std::to_string(bus));
    }
}

TEST_F(WorldFraming, TheCompletionCameraHoldsTheWholeBusClearOfTheBannersInEveryLevel) {
    for (int level = 0; level < kLevels; ++level) {
        // The longest bus on every other level.
        const int bus = level % 2 ? 3 : level % kBuses;
        const std::string where =
            "level " + std::to_string(level + 1) + " with bus " + std::to_string(bus);
        game::MainGameController& c = begin(0, level, bus);
        ASSERT_TRUE(runUntil([&] { return c.LvlObjective->activeInHierarchy(); }, 10)) << where;
        // Starts the level's timer and hides the objective panel directly, with no button pressed.
        c.StartTimer();
        c.LvlObjective->setActive(false);

        // Into the finish at 40 km/h, as the route drives it, and on until the panel is up.
        engine::GameObject& finish = *runtime().activeScene()->find(
            "/Levels/Level" + std::to_string(level + 1) + "/AfterIntro/Finish");
        engine::GameObject& busObject = *c.currentBus();
        const Vec3 heading = finish.transform().forward();
        auto* car = busObject.getComponent<kits::CarController>();
        // Sets the bus 30 m short of the finish, facing the way the finish faces. At 11 m/s that
        // is under three seconds of driving, well inside the 20 allowed.
        car->placeAt(finish.transform().position() - heading * 30.0f + Vec3::up() * 0.95f,
                     finish.transform().rotation());
        busObject.getComponent<engine::Rigidbody>()->velocity = heading * 11.0f;
        car->setInput(0.4f, 0, 0);
        ASSERT_TRUE(runUntil([&] { return c.levelCmpltPanel->activeInHierarchy(); }, 20))
            << where << ": the level did not complete";
        // Half a second more at 60 frames to the second, so the picture is judged with the panel
        // up for a while and not on its first frame.
        for (int k = 0; k < 30; ++k)
            run_->frame();

        const engine::Camera& camera = liveCamera(runtime());
        // The parent is tested for null before it is compared. This ties the view to this level's
        // own camera; otherwise the chase camera could pass the framing checks in its place.
        EXPECT_TRUE(camera.gameObject().transform().parent() &&
                    &camera.gameObject().transform().parent()->gameObject() ==
                        c.lvlCmpltCams[size_t(level)].get())
            << where << ": the completion camera is not the one drawn";
        const CameraView view = CameraView::through(camera, kCanvasWidth / kCanvasHeight);
        Area busArea;
        for (Vec3 corner : busCorners(busObject)) {
            const Seen s = look(view, corner);
            ASSERT_TRUE(s.inFront) << where;
            // Lying within the picture is not enough: a corner nearer than the near plane or
            // beyond the far plane would be cut away though its x and y look right.
            EXPECT_TRUE(s.depth >= camera.nearClipPlane && s.depth <= camera.farClipPlane)
                << where << ": a corner of the bus lies " << s.depth
                << " m along the view, outside what the camera draws";
            EXPECT_TRUE(kPicture.holds(s.x, s.y))
                << where << ": a corner of the bus is off the picture at " << s.x << ", " << s.y;
            busArea = {std::min(busArea.x0, s.x), std::min(busArea.y0, s.y),
                       std::max(busArea.x1, s.x), std::max(busArea.y1, s.y)};
        }
        // Compares the rectangle around the whole bus with each slot, so this has to wait until
        // all corners are merged.
        for (const Area& banner : kBanners)
            EXPECT_FALSE(busArea.overlaps(banner))
                << where << ": the bus (" << busArea.x0 << ".." << busArea.x1 << " x " << busArea.y0
                << ".." << busArea.y1 << ") lies under the banner at " << banner.x0 << ", "
                << banner.y0;
    }
}

}  // namespace
}  // namespace app

// The garage as a player sees it: for every bus, over a whole idle turn of the orbit camera,
// the bus is in the picture, no wall, ceiling or lamp of the room stands between the camera and
// any corner of the bus, the camera never comes near enough to a wall to cut into it, and
// neither the bus's figures nor the lock cover it. Each step to another bus puts the camera on
// that bus's own camera point, and the orbit goes on from there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "game/camera/orbital_camera.h"
#include "game/menu/selection_manager.h"
#include "game/register_types.h"

namespace app {
namespace {

using engine::Vec3;

constexpr float kFrame = 0.05f;  // long frames: a whole turn of the idle orbit is 72 s

struct Box {
    const engine::Transform* placement;
    Vec3 min, max;  // in the placement's local space
};

Box boxOf(const engine::Renderer& r) {
    const Vec3 half = r.meshSize * 0.5f;
    return {&r.transform(), r.meshCenter - half, r.meshCenter + half};
}

std::array<Vec3, 8> corners(const Box& b) {
    std::array<Vec3, 8> out;
    for (int k = 0; k < 8; ++k)
        out[size_t(k)] = b.placement->transformPoint(
            {k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z});
    return out;
}

// Whether the segment from `a` to `b` (world) passes through the box.
bool crosses(const Box& box, Vec3 a, Vec3 b) {
    const Vec3 p = box.placement->inverseTransformPoint(a);
    const Vec3 d = box.placement->inverseTransformPoint(b) - p;
    float enter = 0, leave = 1;
    const float from[3] = {p.x, p.y, p.z}, step[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z},
                hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) < 1e-9f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / step[axis], t1 = (hi[axis] - from[axis]) / step[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// How far the world point is from the box (0 inside it).
float distanceTo(const Box& box, Vec3 world) {
    const Vec3 p = box.placement->inverseTransformPoint(world);
    const Vec3 outside{std::max({box.min.x - p.x, 0.0f, p.x - box.max.x}),
                       std::max({box.min.y - p.y, 0.0f, p.y - box.max.y}),
                       std::max({box.min.z - p.z, 0.0f, p.z - box.max.z})};
    return engine::length(outside);
}

// A rectangle on the canvas by its edges.
struct Extent {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;

    void add(engine::Vec2 p) {
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
    [[nodiscard]] bool overlaps(const engine::UiBox& b) const {
        return b.x < right && left < b.x + b.width && b.y < top && bottom < b.y + b.height;
    }
};

class GarageView : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log().setEcho(false);
        game::registerTypes();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{{sceneDirectory()}});
        runtime->setFrameLength(kFrame);
        runtime->setPrefs(engine::PreferenceStore::inMemory(engine::log()));
        runtime->prefs().setInt("Policy", 1);
        runtime->prefs().setInt("OnceAdded", 1);
        ASSERT_EQ(runtime->loadSceneNow(kMenuScene), "");
        garage = runtime->findObjectOfType<game::SelectionManager>(true);
        orbit = runtime->findObjectOfType<game::OrbitalCamera>(true);
        ASSERT_TRUE(garage && orbit);
        press("/Canvas/MenuPanel/StartButton");
        for (int k = 0; k < int(10 / kFrame) && !live("/GarageCam/Camera"); ++k)
            runtime->frame();
        ASSERT_TRUE(live("/GarageCam/Camera"));
        for (int k = 0; k < int(10 / kFrame) && live("/Canvas/FakeLoading"); ++k)
            runtime->frame();
        ASSERT_FALSE(live("/Canvas/FakeLoading"));
        camera = at("/GarageCam/Camera").getComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { engine::log().setEcho(true); }

    engine::GameObject& at(const std::string& path) {
        engine::GameObject* found = runtime->activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    bool live(const std::string& path) { return at(path).activeInHierarchy(); }
    void press(const std::string& path) {
        ASSERT_TRUE(at(path).getComponent<engine::Button>()->press()) << path;
    }

    // Every drawn box of the bus on display, and of the room around it.
    std::vector<Box> boxesUnder(const engine::GameObject& root, bool (*keep)(const std::string&)) {
        std::vector<Box> out;
        for (engine::Renderer* r : root.getComponentsInChildren<engine::Renderer>(false))
            if (r->gameObject().activeInHierarchy() && keep(r->gameObject().path()))
                out.push_back(boxOf(*r));
        return out;
    }
    std::vector<Box> busBoxes(int n) {
        return boxesUnder(*garage->Cars[size_t(n)], [](const std::string&) { return true; });
    }
    std::vector<Box> roomBoxes() {
        // Walls, ceiling and lamps: everything drawn in the garage but its floor, the buses and
        // the sparkle.
        return boxesUnder(at("/GarageView"), [](const std::string& path) {
            return path != "/GarageView" && path.rfind("/GarageView/Buses", 0) != 0 &&
                   path.rfind("/GarageView/Particles", 0) != 0;
        });
    }

    // The canvas point where the world point is drawn, as the window's 16:9 picture shows it;
    // `inFront` is false for a point behind the near plane.
    engine::Vec2 onCanvas(Vec3 world, bool& inFront) const {
        const engine::Transform& eye = camera->transform();
        const Vec3 v = engine::inverse(eye.rotation()) * (world - eye.position());
        inFront = v.z > camera->nearClipPlane;
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
        const float aspect = engine::kCanvasWidth / engine::kCanvasHeight;
        const float x = v.x / (v.z * tanHalf * aspect), y = v.y / (v.z * tanHalf);
        return {(x + 1) / 2 * engine::kCanvasWidth, (y + 1) / 2 * engine::kCanvasHeight};
    }

    // Over a whole idle turn: what the camera sees of bus `n`.
    void checkTurn(int n) {
        SCOPED_TRACE("bus " + std::to_string(n));
        const std::vector<Box> bus = busBoxes(n), room = roomBoxes();
        ASSERT_FALSE(bus.empty());
        ASSERT_FALSE(room.empty());
        std::vector<engine::UiBox> covers = {engine::canvasBox(*garage->CarSpecs[size_t(n)])};
        if (garage->LockImg->activeInHierarchy())
            covers.push_back(engine::canvasBox(*garage->LockImg));
        EXPECT_EQ(garage->LockImg->activeInHierarchy(), n > 0) << "only bus 0 is owned";
        // Nor do the garage's buttons cover the figures.
        for (const char* control : {"BackButton", "PrevButton", "NextButton", "CoinsButton"}) {
            const engine::UiBox c =
                engine::canvasBox(at(std::string("/Canvas/GaragePanel/") + control));
            const engine::UiBox& f = covers[0];
            EXPECT_FALSE(c.x < f.x + f.width && f.x < c.x + c.width && c.y < f.y + f.height &&
                         f.y < c.y + c.height)
                << control << " over the figures";
        }

        const float start = orbit->Horizontal();
        int samples = 0, hidden = 0, blocked = 0, covered = 0, grazing = 0;
        for (int frame = 0; std::abs(orbit->Horizontal() - start) < 360; ++frame) {
            ASSERT_LT(frame, int(120 / kFrame)) << "the idle turn goes round within 2 minutes";
            runtime->frame();
            if (frame % 4) continue;
            ++samples;
            const Vec3 eye = camera->transform().position();
            Extent drawn;
            bool inView = true, clear = true;
            for (const Box& part : bus)
                for (const Vec3& corner : corners(part)) {
                    bool inFront = false;
                    const engine::Vec2 p = onCanvas(corner, inFront);
                    inView &= inFront && p.x >= 0 && p.x <= engine::kCanvasWidth && p.y >= 0 &&
                              p.y <= engine::kCanvasHeight;
                    drawn.add(p);
                    for (const Box& wall : room)
                        clear &= !crosses(wall, eye, corner);
                }
            hidden += !inView;
            blocked += !clear;
            for (const Box& wall : room)
                grazing += distanceTo(wall, eye) < 2 * camera->nearClipPlane;
            for (const engine::UiBox& c : covers)
                covered += drawn.overlaps(c);
        }
        EXPECT_GT(samples, 300);
        EXPECT_EQ(hidden, 0) << "samples with part of the bus out of the picture";
        EXPECT_EQ(blocked, 0) << "samples with a wall between the camera and the bus";
        EXPECT_EQ(grazing, 0) << "samples with the camera cutting into a wall";
        EXPECT_EQ(covered, 0) << "samples with the figures or the lock over the bus";
    }

    std::unique_ptr<engine::Runtime> runtime;
    game::SelectionManager* garage = nullptr;
    game::OrbitalCamera* orbit = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(GarageView, EveryBusStaysInSightOverAWholeTurn) {
    for (int n = 0; n < int(garage->Cars.size()); ++n) {
        if (n > 0) {
            press("/Canvas/GaragePanel/NextButton");
            runtime->frame();
            // The step puts the camera on the bus's own point, and the orbit starts there.
            const engine::Transform& point = garage->CamPoints[size_t(n)]->transform();
            EXPECT_LT(engine::distance(orbit->transform().position(), point.position()), 0.05f)
                << "bus " << n;
            EXPECT_NEAR(orbit->Distance,
                        engine::distance(point.position(), orbit->Target->position()), 0.01f)
                << "bus " << n;
        }
        checkTurn(n);
    }
}

}  // namespace
}  // namespace app

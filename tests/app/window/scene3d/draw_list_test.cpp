// What the 3D view draws of a scene, without GL: the active camera, renderers by their enabled
// flag, their object's activation, the layer's cull distance and the view, and the shape each
// renderer takes from its kind or its collider.

#include <gtest/gtest.h>

#include <cmath>

#include "app/window/scene3d/draw_list.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/register_types.h"

namespace app {
namespace {

using engine::MeshKind;
using engine::Vec3;

// Each test builds a small scene in the runtime, then asks collect() for the draw list and looks
// at its buckets, one for each mesh kind besides the particles' own. No GL context is needed,
// since an instance's model matrix already says where its shape lands.
class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() {
        game::registerTypes();
        engine::log().setEcho(false);
    }
    // The camera is given no rotation, so tests place shapes ahead of it by a positive z.
    engine::Camera& camera(float depth, Vec3 at = {}) {
        engine::GameObject& o = runtime.createObject("Camera");
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::Camera>();
        c.depth = depth;
        return c;
    }
    // The kind defaults to Box so that a test about something else needs no collider to get a
    // shape.
    engine::Renderer& shape(const char* name, Vec3 at, MeshKind kind = MeshKind::Box) {
        engine::GameObject& o = runtime.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<engine::Renderer>();
        r.mesh = kind;
        return r;
    }
    // The contents are refreshed on every call, so objects added since the last one are seen. The
    // reference returned is to the fixture's one list: the next collect() changes what an earlier
    // result shows, so copy out anything to be compared across calls.
    const DrawList& collect(const engine::Camera& c) {
        contents.refresh(runtime);
        list.collect(contents, CameraView::through(c, 16.0f / 9.0f));
        return list;
    }

    // The contents and the list hold pointers to the runtime's components, such as a terrain's
    // collider. Declared after the runtime, they are destroyed before it.
    engine::Runtime runtime;
    SceneContents contents;
    DrawList list;
};

// The depths are made in the order 0, 2, 1, so neither the first nor the last camera created is
// the right answer. The contents are refreshed just once: the enabled flag and the object's
// activation have to be read at each call to activeCamera(), not remembered from the refresh.
TEST_F(DrawListTest, TheLiveCameraOfHighestDepthIsActive) {
    engine::Camera& low = camera(0);
    engine::Camera& high = camera(2);
    engine::Camera& middle = camera(1);
    contents.refresh(runtime);
    EXPECT_EQ(activeCamera(contents.cameras()), &high);
    high.setEnabled(false);
    EXPECT_EQ(activeCamera(contents.cameras()), &middle);
    middle.gameObject().setActive(false);
    EXPECT_EQ(activeCamera(contents.cameras()), &low);
    low.setEnabled(false);
    EXPECT_EQ(activeCamera(contents.cameras()), nullptr);
}

struct Selection {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Vec3 at;        // the camera looks along +z from the origin
    int layer = 0;  // layer 8 is cut off at 50 m
    bool enabled = true;
    bool active = true;
    bool drawn = true;
};

class DrawnOrNot : public DrawListTest, public ::testing::WithParamInterface<Selection> {};

TEST_P(DrawnOrNot, AsItsFlagsDistanceAndPlaceSay) {
    const Selection& s = GetParam();
    engine::Camera& c = camera(0);
    c.farClipPlane = 500;
    // Zero means the layer has no distance of its own: layer 9 stays at zero and its box at 60 m
    // is drawn, while layer 8 stops at 50 m.
    std::array<float, 32> cull{};
    cull[8] = 50;
    c.setLayerCullDistances(cull);
    engine::Renderer& r = shape(s.name, s.at);
    r.gameObject().setLayer(s.layer);
    r.setEnabled(s.enabled);
    r.gameObject().setActive(s.active);
    EXPECT_EQ(collect(c).bucket(int(MeshKind::Box)).size(), s.drawn ? 1u : 0u);
}

// Each refused case differs from a drawn one in one respect, so a failure points at a single rule.
// The box off to the side is 200 across and 20 ahead, about 84 degrees from the view's axis, yet
// well inside the far plane of 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnOrNot,
    ::testing::Values(Selection{"Ahead", {0, 0, 20}},
                      Selection{"Disabled", {0, 0, 20}, 0, false, true, false},
                      Selection{"Inactive", {0, 0, 20}, 0, true, false, false},
                      Selection{"Behind", {0, 0, -20}, 0, true, true, false},
                      Selection{"FarOffToTheSide", {200, 0, 20}, 0, true, true, false},
                      Selection{"BeyondTheFarPlane", {0, 0, 600}, 0, true, true, false},
                      Selection{"WithinItsLayersCull", {0, 0, 45}, 8},
                      Selection{"BeyondItsLayersCull", {0, 0, 60}, 8, true, true, false},
                      Selection{"OtherLayerAtThatDistance", {0, 0, 60}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The child's own active flag is never touched, so its absence can come only from the parent. The
// parent stands at the origin and has no renderer, so the count is the child's alone.
TEST_F(DrawListTest, AnInactiveParentHidesItsChildren) {
    engine::Camera& c = camera(0);
    engine::Renderer& child = shape("Child", {0, 0, 20});
    engine::GameObject& parent = runtime.createObject("Parent");
    child.transform().setParent(&parent.transform());
    parent.setActive(false);
    EXPECT_EQ(collect(c).instanceCount(), 0u);
    parent.setActive(true);
    EXPECT_EQ(collect(c).instanceCount(), 1u);
}

// Auto takes the collider's shape, or a unit box where there is no collider; None draws nothing.
TEST_F(DrawListTest, ShapesComeFromTheKindOrTheCollider) {
    engine::Camera& c = camera(0);
    engine::Renderer& box = shape("Crate", {0, 0, 20}, MeshKind::Auto);
    auto& collider = box.gameObject().addComponent<engine::BoxCollider>();
    collider.setSize({2, 4, 6});
    collider.setCenter({0, 2, 0});
    shape("Ball", {2, 0, 20}, MeshKind::Auto).gameObject().addComponent<engine::SphereCollider>();
    engine::Renderer& ground = shape("Ground", {0, -1, 0}, MeshKind::Auto);
    auto& terrain = ground.gameObject().addComponent<engine::TerrainCollider>();
    terrain.setWidth(100);
    terrain.setDepth(100);
    shape("Hidden", {0, 0, 20}, MeshKind::None);
    shape("Loose", {0, 0, 20}, MeshKind::Auto);
    engine::Renderer& bus = shape("Bus", {0, 0, 30}, MeshKind::Bus);
    bus.meshSize = {2.5f, 3, 11};
    bus.meshCenter = {0, 1.5f, 0};
    bus.setColor({1, 0.5f, 0, 1});
    bus.setTextureOffset("_MainTex", {0.25f, 0});

    const DrawList& drawn = collect(c);
    ASSERT_EQ(drawn.bucket(int(MeshKind::Box)).size(), 2u)
        << "the collider's box and the loose one";
    // Smaller boxes first: the loose unit box, then the collider's.
    EXPECT_EQ(transformPoint(drawn.bucket(int(MeshKind::Box))[0].model, {0.5f, 0.5f, 0.5f}),
              (Vec3{0.5f, 0.5f, 20.5f}));
    // The crate was created before the loose box but comes second by size. Its corner is position
    // plus centre plus half the size: 0 + 0 + 1, 0 + 2 + 2 and 20 + 0 + 3.
    const Mat4& crate = drawn.bucket(int(MeshKind::Box))[1].model;
    EXPECT_EQ(transformPoint(crate, {0.5f, 0.5f, 0.5f}), (Vec3{1, 4, 23}));
    ASSERT_EQ(drawn.bucket(int(MeshKind::Sphere)).size(), 1u);
    ASSERT_EQ(drawn.terrains().size(), 1u);
    EXPECT_EQ(drawn.terrains()[0].collider, &terrain);
    ASSERT_EQ(drawn.bucket(int(MeshKind::Bus)).size(), 1u);
    const Instance& b = drawn.bucket(int(MeshKind::Bus))[0];
    EXPECT_EQ(transformPoint(b.model, {0.5f, 0.5f, 0.5f}), (Vec3{1.25f, 3, 35.5f}));
    EXPECT_EQ(b.color[0], 1);
    EXPECT_EQ(b.color[1], 0.5f);
    EXPECT_EQ(b.extra[0], 0.25f) << "the main texture's offset";
    // The bus's shadow lies on the ground under it.
    ASSERT_EQ(drawn.bucket(int(MeshKind::Plane)).size(), 1u);
    // The plane's local origin is the middle of the shadow: at the bus's own z, and 0.06 above the
    // bus's y of 0.
    const Vec3 shadow = transformPoint(drawn.bucket(int(MeshKind::Plane))[0].model, {});
    EXPECT_NEAR(shadow.y, 0.06f, 1e-6f);
    EXPECT_EQ(shadow.z, 30);
    // Two boxes, a sphere, the bus, its shadow and the terrain, which counts as an instance too.
    EXPECT_EQ(drawn.instanceCount(), 6u);
}

// The first collect() runs on a scene with no renderers, so a list of them kept from that frame
// would miss the late one.
TEST_F(DrawListTest, ObjectsMadeAfterTheFirstFrameAreFound) {
    engine::Camera& c = camera(0);
    EXPECT_EQ(collect(c).instanceCount(), 0u);
    shape("Late", {0, 0, 20});
    EXPECT_EQ(collect(c).instanceCount(), 1u);
}

// The window draws a shape where its renderer's pose fields put it, whatever moved them: an open
// door stands out and slides back, a lifted gate arm turns about its hinge, a coin turns.
TEST_F(DrawListTest, AShapeStandsAtItsRenderersPoseOffsetAndRotation) {
    engine::Camera& c = camera(0);
    engine::Renderer& door = shape("Door", {0, 0, 20}, MeshKind::Door);
    door.meshSize = {0.1f, 2, 1};
    engine::Renderer& arm = shape("Arm", {0, 0, 20}, MeshKind::Barrier);
    arm.meshSize = {4, 0.2f, 0.2f};
    arm.meshCenter = {2, 0, 0};
    engine::Renderer& coin = shape("Coin", {0, 0, 20}, MeshKind::Coin);

    // Collects afresh on each call, so it sees the pose fields as they are at that moment, and
    // returns the point by value, so it outlives the next collect().
    auto tip = [&](MeshKind kind, Vec3 local) {
        return transformPoint(collect(c).bucket(int(kind)).at(0).model, local);
    };
    // Taken before the pose changes, as the reference for the open door.
    const Vec3 shut = tip(MeshKind::Door, {});
    EXPECT_EQ(tip(MeshKind::Barrier, {0.5f, 0, 0}), (Vec3{4, 0, 20})) << "across the road";
    EXPECT_NEAR(tip(MeshKind::Coin, {0, 0, 0.5f}).x, 0, 1e-6f);
    door.poseOffset = {0.3f, 0, -0.95f};
    // The turn is about the object's origin, the hinge, not the mesh's centre: the end 4 m out
    // rises to 4 sin 80°, about 3.9. Turned about its centre it would reach only about 2 and fail
    // the check below.
    arm.poseRotation = {0, 0, 80};
    coin.poseRotation = {0, 30, 0};
    const Vec3 open = tip(MeshKind::Door, {});
    EXPECT_NEAR(open.x, shut.x + 0.3f, 1e-5f) << "out of the body";
    EXPECT_NEAR(open.z, shut.z - 0.95f, 1e-5f) << "slid back along it";
    const Vec3 lifted = tip(MeshKind::Barrier, {0.5f, 0, 0});
    EXPECT_GT(lifted.y, 3.5f) << "the arm's end points up";
    EXPECT_NEAR(lifted.z, 20, 1e-4f);
    EXPECT_NEAR(tip(MeshKind::Coin, {0, 0, 0.5f}).x, 0.5f * std::sin(30 * 3.14159265f / 180),
                1e-4f);
}

TEST_F(DrawListTest, AParticleEffectDrawsItsLivingParticlesWhilePlaying) {
    engine::Camera& c = camera(0);
    engine::GameObject& o = runtime.createObject("Sparks");
    o.transform().setPosition({0, 0, 10});
    auto& sparks = o.addComponent<engine::ParticleSystem>();
    sparks.rateOverTime = 20;
    sparks.startLifetime = 0.5f;
    // One second in all, twice a particle's life, so the earliest have died and the count has
    // settled.
    for (int k = 0; k < 60; ++k)
        runtime.frame(1.0 / 60);
    // Half a second of life at 20 a second: the last ten or eleven emitted are alive.
    const size_t alive = collect(c).bucket(kParticleBucket).size();
    EXPECT_GE(alive, 9u);
    EXPECT_LE(alive, 11u);
    // No frame runs before the next collect(), so the particles must vanish at once rather than
    // age out.
    sparks.stop();
    EXPECT_EQ(collect(c).bucket(kParticleBucket).size(), 0u);
    sparks.play();
    sparks.emissionEnabled = false;
    // With emission on, a quarter of a second at 20 a second would have made about five particles.
    runtime.frame(0.25);
    EXPECT_EQ(collect(c).bucket(kParticleBucket).size(), 0u) << "emission off";
}

TEST_F(DrawListTest, AParticleEffectsRendererColoursItsParticlesAndDrawsNoShapeOfItsOwn) {
    engine::Camera& c = camera(0);
    engine::GameObject& o = runtime.createObject("Spray");
    o.transform().setPosition({0, 0, 10});
    auto& spray = o.addComponent<engine::ParticleSystem>();
    spray.rateOverTime = 20;
    // The mesh kind is left at its default. Beside a particle system such a renderer only lends
    // its colour and adds no box, unlike the loose renderer in the shapes test.
    auto& look = o.addComponent<engine::Renderer>();
    look.setColor({0.35f, 0.25f, 0.15f, 1});
    runtime.frame(0.5);
    const DrawList& list = collect(c);
    EXPECT_TRUE(list.bucket(int(MeshKind::Box)).empty());
    ASSERT_FALSE(list.bucket(kParticleBucket).empty());
    EXPECT_FLOAT_EQ(list.bucket(kParticleBucket)[0].color[0], 0.35f);
    // Given a shape of its own, it draws that as well.
    look.mesh = MeshKind::Sphere;
    EXPECT_EQ(collect(c).bucket(int(MeshKind::Sphere)).size(), 1u);
}

}  // namespace
}  // namespace app

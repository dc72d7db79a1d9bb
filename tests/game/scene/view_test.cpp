// Hands on targets, the fade flag, view distances per layer and scrolling textures.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/scene/animationtexture.h"
#include "game/scene/cull_distance_handler.h"
#include "game/scene/fade_handler.h"
#include "game/scene/ikhandler.h"
#include "game_fixture.h"

namespace game {
namespace {

using engine::AvatarIKGoal;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

class HandsTest : public test::GameTest {
  protected:
    engine::Ref<engine::Transform> target(const std::string& name, Vec3 at, Vec3 euler) {
        engine::GameObject& object = runtime.createObject(name);
        object.transform().setPosition(at);
        object.transform().setEulerAngles(euler);
        return &object.transform();
    }
    // A false right or left leaves that hand's field empty, which is how tests get a hand without
    // a target.
    Ikhandler& driver(bool active, bool right = true, bool left = true) {
        return makeWith<Ikhandler>("Driver", [&](Ikhandler& ik) {
            animator = &ik.gameObject().addComponent<engine::Animator>();
            ik.ikActive = active;
            if (right) ik.rightHandObj = target("WheelRight", {0.3f, 1.2f, 0.5f}, {0, 0, -30});
            if (left) ik.lefthandObj = target("WheelLeft", {-0.3f, 1.2f, 0.5f}, {0, 0, 30});
        });
    }
    // Weights and goals as another pass left them.
    void writeEarlierGoals() {
        // These values differ from 0 and 1, the weights an Ikhandler pass writes, and {9, 9, 9} is
        // no target's position, so an untouched goal can be told from a written one.
        for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            animator->setIKPositionWeight(hand, 0.5f);
            animator->setIKRotationWeight(hand, 0.25f);
            animator->setIKPosition(hand, {9, 9, 9});
        }
        animator->setLookAtWeight(0.75f);
    }

    // Points to the animator of the driver made last, since each call to driver() replaces it.
    engine::Animator* animator = nullptr;
};

void expectPinned(const engine::IKGoal& goal, const engine::Transform& target) {
    EXPECT_EQ(goal.positionWeight, 1);
    EXPECT_EQ(goal.rotationWeight, 1);
    EXPECT_EQ(goal.position, target.position());
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions the dot is the cosine of half the angle between them, so
    // 0.99999 allows about half a degree.
    EXPECT_GT(std::abs(engine::dot(goal.rotation, target.rotation())), 0.99999f);
}

TEST_F(HandsTest, ActiveHandsArePinnedToTheirTargetsEveryPass) {
    Ikhandler& ik = driver(true);
    frames(1);
    expectPinned(animator->ikGoal(AvatarIKGoal::RightHand), *ik.rightHandObj);
    expectPinned(animator->ikGoal(AvatarIKGoal::LeftHand), *ik.lefthandObj);

    ik.rightHandObj->setPosition({1, 1, 1});  // the wheel turns
    ik.rightHandObj->setEulerAngles({0, 0, 60});
    // The handler must read the target again in this frame; a goal copied once would still hold
    // {0.3, 1.2, 0.5}.
    frames(1);
    expectPinned(animator->ikGoal(AvatarIKGoal::RightHand), *ik.rightHandObj);
}

TEST_F(HandsTest, AHandWithoutATargetIsNotPlaced) {
    struct Case {
        const char* name;
        bool right, left;
    };
    for (const Case& c : {Case{"right only", true, false}, Case{"left only", false, true},
                          Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        Ikhandler& ik = driver(true, c.right, c.left);
        frames(1);
        // Written between two frames, so the second pass meets known leftovers: a hand with a
        // target overwrites them, one without keeps them.
        writeEarlierGoals();
        frames(1);
        const engine::IKGoal& right = animator->ikGoal(AvatarIKGoal::RightHand);
        const engine::IKGoal& left = animator->ikGoal(AvatarIKGoal::LeftHand);
        if (c.right)
            expectPinned(right, *ik.rightHandObj);
        else
            EXPECT_EQ(right.positionWeight, 0.5f);
        if (c.left)
            expectPinned(left, *ik.lefthandObj);
        else
            EXPECT_EQ(left.position, (Vec3{9, 9, 9}));
        // The active branch does not write the look-at weight, so 0.75 stays in all three rows.
        EXPECT_EQ(animator->lookAtWeight(), 0.75f);
        // Takes the finished driver out of the frames that the next row runs.
        ik.gameObject().setActive(false);
    }
}

TEST_F(HandsTest, InactiveHandsZeroTheRightHandAndTheLookAtAndLeaveTheLeftHandAlone) {
    // Starting active pins both hands at weight 1 first, so the zeros below can only come from the
    // inactive pass.
    Ikhandler& ik = driver(true);
    frames(1);
    ik.ikActive = false;
    writeEarlierGoals();
    frames(1);
    const engine::IKGoal& right = animator->ikGoal(AvatarIKGoal::RightHand);
    EXPECT_EQ(right.positionWeight, 0);
    EXPECT_EQ(right.rotationWeight, 0);
    EXPECT_EQ(right.position, (Vec3{9, 9, 9}));  // only the weights are written
    EXPECT_EQ(animator->lookAtWeight(), 0);
    const engine::IKGoal& left = animator->ikGoal(AvatarIKGoal::LeftHand);
    EXPECT_EQ(left.positionWeight, 0.5f);
    EXPECT_EQ(left.rotationWeight, 0.25f);
    EXPECT_EQ(left.position, (Vec3{9, 9, 9}));
}

TEST_F(HandsTest, WithoutAnAnimatorNothingIsPlacedAndItSaysSo) {
    auto& ik = makeWith<Ikhandler>("Statue", [&](Ikhandler& h) {
        h.ikActive = true;
        h.rightHandObj = target("Somewhere", {1, 2, 3}, {});
    });
    frames(1);
    ik.onAnimatorIK(0);  // even when called, there is no animator to write to
    EXPECT_TRUE(
        logged(engine::LogLevel::Warning, "Ikhandler on /Statue: the object has no Animator"));
    EXPECT_EQ(ik.type().field("animator")->read(ik), nullptr);
}

class FadeTest : public test::GameTest {};

TEST_F(FadeTest, TheOperationsSetTheFadeInFlagOfTheOwnAnimator) {
    auto& fade = makeWith<FadeHandler>("FadePanel", [](FadeHandler& f) {
        f.gameObject().addComponent<engine::Animator>().addParameter(
            "FadeIn", engine::AnimatorParameter::makeBool(false));
    });
    const auto* animator = fade.gameObject().getComponent<engine::Animator>();
    struct Case {
        const char* operation;
        bool flag;
    };
    // Repeating an operation must keep the flag, which shows that it is set to a fixed value and
    // not toggled.
    for (const Case& c : {Case{"fadein", true}, Case{"fadein", true}, Case{"fadeout", false},
                          Case{"fadeout", false}, Case{"fadein", true}}) {
        SCOPED_TRACE(c.operation);
        // The operation is looked up by its registered name, so a lost registration fails here
        // even if the method works.
        fade.type().operation(c.operation)->call(fade, 0);  // as a button's wiring calls it
        EXPECT_EQ(animator->getBool("FadeIn"), c.flag);
    }
}

TEST_F(FadeTest, WithoutAnAnimatorItSaysSo) {
    auto& fade = make<FadeHandler>("FadePanel");
    fade.fadein();
    EXPECT_TRUE(
        logged(engine::LogLevel::Warning, "FadeHandler on /FadePanel: the object has no Animator"));
}

class CullTest : public test::GameTest {};

TEST_F(CullTest, AtStartTheCameraGetsTheTableOfLayerDistances) {
    auto& handler = makeWith<CullDistanceHandler>("DrivingCamera", [](CullDistanceHandler& h) {
        auto& camera = h.gameObject().addComponent<engine::Camera>();
        // The 50 on layer 5 is a marker: it must survive until start and then become 0, which
        // shows that the handler replaces the whole table and does not merge into it.
        auto earlier = camera.layerCullDistances();
        earlier[5] = 50;
        camera.setLayerCullDistances(earlier);
    });
    const auto* camera = handler.gameObject().getComponent<engine::Camera>();
    EXPECT_EQ(camera->layerCullDistances()[5], 50);  // not before start
    frames(1);
    for (int layer = 0; layer < engine::LayerCullDistances::kLayerCount; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        const float expected = layer == 3 ? 170.0f : layer == 6 ? 200.0f : 0.0f;
        EXPECT_EQ(camera->layerCullDistances()[size_t(layer)], expected);
    }
    // cullDistance gives the distance in effect: a table entry of 0 falls back to the far plane,
    // as layer 0 shows.
    EXPECT_EQ(camera->cullDistance(3), 170);
    EXPECT_EQ(camera->cullDistance(6), 200);
    EXPECT_EQ(camera->cullDistance(0), camera->farClipPlane);
}

TEST_F(CullTest, WithoutACameraItSaysSo) {
    make<CullDistanceHandler>("Empty");
    frames(1);
    EXPECT_TRUE(logged(engine::LogLevel::Warning,
                       "CullDistanceHandler on /Empty: the object has no Camera"));
}

class ScrollTest : public test::GameTest {
  protected:
    // The renderer already has a material at index 0, so Foam lands at index 1 and can show that
    // only the first one scrolls. setUp runs last and can undo this, for example by clearing the
    // list.
    Animationtexture& scroller(const std::function<void(Animationtexture&)>& setUp = {}) {
        return makeWith<Animationtexture>("Water", [&](Animationtexture& a) {
            auto& renderer = a.gameObject().addComponent<engine::Renderer>();
            engine::Material second;
            second.name = "Foam";
            renderer.materials.push_back(second);
            if (setUp) setUp(a);
        });
    }
    static Vec2 offset(const engine::Renderer& r, size_t material = 0) {
        return r.materials.at(material).textureOffset("_MainTex");
    }
    // uvOffset is read through the registry as a JSON array, x then y. It is the component's
    // running sum, which moves away from the material's offset while the renderer is off.
    static Vec2 accumulated(const Animationtexture& a) {
        const engine::Json j = a.type().field("uvOffset")->read(a);
        return {j[0].get<float>(), j[1].get<float>()};
    }
};

// The expected offset is speed times frames times 0.25 s: -0.5 over 12 frames gives -1.5, where
// wrapping would lose the whole part.
TEST_F(ScrollTest, TheFirstMaterialScrollsBySpeedTimesTimeWithoutWrapping) {
    struct Case {
        Vec2 speed;
        int frames;
        Vec2 expected;
    };
    // Quarter-second frames keep every sum exact.
    for (const Case& c : {Case{{-0.5f, 0}, 4, {-0.5f, 0}}, Case{{-0.5f, 0}, 12, {-1.5f, 0}},
                          Case{{0.25f, -2}, 8, {0.5f, -4}}, Case{{0, 0}, 8, {0, 0}}}) {
        SCOPED_TRACE(std::to_string(c.speed.x) + ", " + std::to_string(c.speed.y));
        Animationtexture& a = scroller([&](Animationtexture& s) { s.Animationspeed = c.speed; });
        frames(c.frames, 0.25);
        const auto& renderer = *a.gameObject().getComponent<engine::Renderer>();
        EXPECT_EQ(offset(renderer), c.expected);
        EXPECT_EQ(accumulated(a), c.expected);
        EXPECT_EQ(offset(renderer, 1), (Vec2{0, 0}));
        // Keeps this object from scrolling on during the next row's frames.
        a.gameObject().setActive(false);
    }
}

TEST_F(ScrollTest, TheInitialSpeedIsMinusAHalfInXPerSecond) {
    Animationtexture& a = scroller();
    EXPECT_EQ(a.Animationspeed, (Vec2{-0.5f, 0}));
    frames(60);
    const auto& renderer = *a.gameObject().getComponent<engine::Renderer>();
    // 60 frames of 1/60 s make one second, but 1/60 has no exact binary form, so x needs a
    // tolerance. Y only sums zeros and stays exact.
    EXPECT_NEAR(offset(renderer).x, -0.5f, 1e-5f);
    EXPECT_EQ(offset(renderer).y, 0);
}

TEST_F(ScrollTest, ASwitchedOffRendererKeepsItsOffsetWhileTheCountGoesOn) {
    Animationtexture& a = scroller();
    auto& renderer = *a.gameObject().getComponent<engine::Renderer>();
    // Each quarter-second frame adds -0.125, so the count is -0.25 when the renderer goes off and
    // -0.5 two frames later.
    frames(2, 0.25);
    renderer.setEnabled(false);
    frames(2, 0.25);
    EXPECT_EQ(offset(renderer), (Vec2{-0.25f, 0}));
    EXPECT_EQ(accumulated(a), (Vec2{-0.5f, 0}));
    // The next frame writes the whole count, 5 * -0.125 = -0.625, so the texture jumps. Going on
    // from where it stopped would give -0.375.
    renderer.setEnabled(true);
    frames(1, 0.25);
    EXPECT_EQ(offset(renderer), (Vec2{-0.625f, 0}));
}

TEST_F(ScrollTest, WithoutAMaterialToScrollItSaysSoOnce) {
    Animationtexture& bare = make<Animationtexture>("Bare");
    frames(5);
    Animationtexture& empty = scroller([](Animationtexture& s) {
        s.gameObject().getComponent<engine::Renderer>()->materials.clear();
    });
    frames(5);
    int lines = 0;
    // Each matching line adds 1. Bare, without a renderer, runs ten frames and the one with an
    // emptied material list runs five, so a total of 2 means one line per object, not one per
    // frame.
    for (const engine::LogLine& line : engine::log().lines())
        lines += line.text.find("no renderer with a material that has the slot _MainTex") !=
                 std::string::npos;
    EXPECT_EQ(lines, 2);
    EXPECT_NE(&bare, &empty);
}

}  // namespace
}  // namespace game

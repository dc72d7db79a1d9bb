// Splashes under the bus, the camera jolt and short-lived effects.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/scene/cam_shake.h"
#include "game/scene/checkparticle.h"
#include "game/scene/disable_when_active.h"
#include "game_fixture.h"

namespace game {
namespace {

using engine::Vec3;

// A bus whose speed the test sets: its body lies on an object that is off, so no physics step
// changes it.
class SplashTest : public test::GameTest {
  protected:
    // The body and both splash objects must exist before makeWith runs, since its callback copies
    // these pointers into the component.
    SplashTest() {
        engine::GameObject& body = runtime.createObject("Body");
        body.setActive(false);
        rb = &body.addComponent<engine::Rigidbody>();
        mud = &runtime.createObject("MudSplash");
        water = &runtime.createObject("WaterSplash");
        splash = &makeWith<Checkparticle>("Bus", [&](Checkparticle& c) {
            c.MudParicles = mud;
            c.WaterParticle = water;
            c.rb = rb;
        });
    }
    // A zone's collider with `tag`, off, so it only stands for the other side of a contact.
    engine::Collider& zone(const std::string& tag) {
        engine::GameObject& object = runtime.createObject(tag + "Zone");
        object.setActive(false);
        object.setTag(tag);
        auto& collider = object.addComponent<engine::BoxCollider>();
        collider.setTrigger(true);
        return collider;
    }

    engine::Rigidbody* rb = nullptr;
    engine::GameObject* mud = nullptr;
    engine::GameObject* water = nullptr;
    Checkparticle* splash = nullptr;
};

// No frame runs here: the handlers are called directly and must write the flags at once. The flags
// are independent, so the bus can be in both zones and leaving one clears only that zone's flag.
TEST_F(SplashTest, ContactsWithMudAndWaterZonesSetAndClearTheirFlags) {
    engine::Collider& mudZone = zone("Mud");
    engine::Collider& waterZone = zone("Water");
    splash->onTriggerEnter(mudZone);
    EXPECT_TRUE(splash->InMud);
    EXPECT_FALSE(splash->InWater);
    splash->onTriggerEnter(waterZone);
    EXPECT_TRUE(splash->InWater);
    splash->onTriggerExit(mudZone);
    EXPECT_FALSE(splash->InMud);
    EXPECT_TRUE(splash->InWater);
    splash->onTriggerExit(waterZone);
    EXPECT_FALSE(splash->InWater);

    // Near misses show that the tag comparison is exact: another case or a trailing space does not
    // match.
    for (const char* tag : {"Untagged", "Player", "mud", "WATER", "Water "}) {
        SCOPED_TRACE(tag);
        engine::Collider& other = zone(tag);
        splash->onTriggerEnter(other);
        EXPECT_FALSE(splash->InMud);
        EXPECT_FALSE(splash->InWater);
        // Set to true first, because a wrongly cleared flag would not show if it were already
        // false. Both are cleared below so the next tag's enter check starts from false.
        splash->InMud = splash->InWater = true;
        splash->onTriggerExit(other);
        EXPECT_TRUE(splash->InMud);
        EXPECT_TRUE(splash->InWater);
        splash->InMud = splash->InWater = false;
    }
}

// The frame picks one branch: mud first, then water, then neither. In the chosen zone the splash
// is on exactly when the speed is above 1, moving gets the same answer and stopped the opposite.
// The other splash keeps its state; only outside both zones are both turned off.
TEST_F(SplashTest, EachFrameTheZoneOfTheBusDecidesWhichSplashFollowsTheSpeed) {
    struct Case {
        const char* name;
        bool inMud, inWater;
        Vec3 velocity;
        bool mudBefore, waterBefore;
        bool mudAfter, waterAfter;
        bool moving, stopped;  // with both set true before the frame
    };
    // Speed is the length of the velocity, so {0, 0, -5} gives 5 and counts as moving, while {0,
    // -1, 0} gives 1 and does not. A splash that must change starts in the opposite state.
    const Case cases[] = {
        {"mud, moving", true, false, {0, 0, 2}, false, true, true, true, true, false},
        {"mud at exactly 1 counts as stopped",
         true,
         false,
         {1, 0, 0},
         true,
         false,
         false,
         false,
         false,
         true},
        {"mud, falling at exactly 1",
         true,
         false,
         {0, -1, 0},
         true,
         true,
         false,
         true,
         false,
         true},
        {"mud, just above 1", true, false, {0, 0, 1.0001f}, false, false, true, false, true, false},
        {"mud before water: the water splash keeps its state",
         true,
         true,
         {3, 0, 0},
         false,
         true,
         true,
         true,
         true,
         false},
        {"mud before water, stopped",
         true,
         true,
         {0, 0, 0},
         true,
         false,
         false,
         false,
         false,
         true},
        {"water, moving", false, true, {0, 0, -5}, true, false, true, true, true, false},
        {"water, slow", false, true, {0.5f, 0, 0}, false, true, false, false, false, true},
        {"neither: both off, flags kept",
         false,
         false,
         {9, 0, 0},
         true,
         true,
         false,
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splash->InMud = c.inMud;
        splash->InWater = c.inWater;
        rb->velocity = c.velocity;
        mud->setActive(c.mudBefore);
        water->setActive(c.waterBefore);
        // Starting from true tells a flag that was written false from one left alone. Outside both
        // zones neither is written.
        splash->moving = splash->stopped = true;
        frames(1);
        EXPECT_EQ(mud->activeSelf(), c.mudAfter);
        EXPECT_EQ(water->activeSelf(), c.waterAfter);
        EXPECT_EQ(splash->moving, c.moving);
        EXPECT_EQ(splash->stopped, c.stopped);
    }
}

TEST_F(SplashTest, LeavingMudInsideWaterHandsTheSpeedToTheWaterSplashNextFrame) {
    engine::Collider& mudZone = zone("Mud");
    engine::Collider& waterZone = zone("Water");
    rb->velocity = {0, 0, 4};
    splash->onTriggerEnter(waterZone);
    splash->onTriggerEnter(mudZone);
    // Water was entered first, yet mud gets the speed. Speed 4 would turn the water splash on if
    // its branch ran, so starting it off makes the untouched state visible.
    water->setActive(false);
    frames(1);
    EXPECT_TRUE(mud->activeSelf());
    EXPECT_FALSE(water->activeSelf());

    splash->onTriggerExit(mudZone);
    frames(1);
    EXPECT_TRUE(mud->activeSelf());  // keeps its last state
    EXPECT_TRUE(water->activeSelf());
    rb->velocity = {};
    frames(1);
    EXPECT_TRUE(mud->activeSelf());
    EXPECT_FALSE(water->activeSelf());

    splash->onTriggerExit(waterZone);
    mud->setActive(true);
    water->setActive(true);
    frames(1);
    EXPECT_FALSE(mud->activeSelf());
    EXPECT_FALSE(water->activeSelf());
}

TEST_F(SplashTest, WithoutItsBodyOrEffectsItSaysSoAndChangesNothing) {
    // No reference is assigned. If a missing body were taken as speed 0, moving would be cleared,
    // so its staying true shows that the frame wrote nothing.
    auto& bare = make<Checkparticle>("BareBus");
    bare.InMud = true;
    bare.moving = true;
    frames(2);
    EXPECT_TRUE(bare.moving);
    for (const char* field : {"MudParicles is not set", "WaterParticle is not set",
                              "rb is not set, the splashes never show"})
        EXPECT_TRUE(
            logged(engine::LogLevel::Warning, std::string("Checkparticle on /BareBus: ") + field));
    bare.InMud = false;
    frames(1);  // both effects "off": nothing to switch
}

class ShakeTest : public test::GameTest {
  protected:
    // The position is set in the callback so that CamShake records it as the creation-time
    // position, which disabling later restores.
    CamShake& shaker(float intensity, float duration, Vec3 at = {1, 2, 3}) {
        return makeWith<CamShake>("Camera", [&](CamShake& s) {
            s.transform().setLocalPosition(at);
            s.jerkIntensity = intensity;
            s.jerkDuration = duration;
        });
    }
};

TEST_F(ShakeTest, AJoltMovesWithinTheIntensityOnXAndYThenReturnsToTheStart) {
    CamShake& s = shaker(0.5f, 0.25f);
    const Vec3 start{1, 2, 3};
    bool moved = false;
    // The check precedes the frame, so the first pass sees the position right after creation. The
    // last comes after 13 frames, about 0.22 s, still inside the 0.25 s jolt.
    for (int i = 0; i < 14; ++i) {
        const Vec3 p = s.transform().localPosition();
        EXPECT_LE(std::abs(p.x - start.x), 0.5f);
        EXPECT_LE(std::abs(p.y - start.y), 0.5f);
        EXPECT_EQ(p.z, start.z);
        moved = moved || p != start;
        frames(1);
    }
    EXPECT_TRUE(moved);
    // 0.25 s of 1/60 s frames is about 15 draws; the step after them puts the start back.
    frames(3);
    EXPECT_EQ(s.transform().localPosition(), start);
    frames(5);
    EXPECT_EQ(s.transform().localPosition(), start);
}

TEST_F(ShakeTest, DisablingPutsBackTheCreationTimePosition) {
    // 100 s is far longer than the frames run here, so the jolt cannot end by itself and each
    // return below comes from disabling.
    CamShake& s = shaker(0.3f, 100);
    frames(3);
    EXPECT_NE(s.transform().localPosition(), (Vec3{1, 2, 3}));
    s.setEnabled(false);
    EXPECT_EQ(s.transform().localPosition(), (Vec3{1, 2, 3}));

    // Moved while disabled: the next jolt starts from there, but disabling still goes back to
    // where the object was at creation.
    s.transform().setLocalPosition({5, 5, 5});
    engine::GameObject& object = s.gameObject();
    // The component is already disabled, so switching its object off is no second disabling and
    // restores nothing.
    object.setActive(false);
    EXPECT_EQ(s.transform().localPosition(), (Vec3{5, 5, 5}));  // it was not live
    // The component is live only with both switches on, so the jolt starts at setActive, around
    // {5, 5, 5}.
    s.setEnabled(true);
    object.setActive(true);
    frames(2);
    const Vec3 p = s.transform().localPosition();
    EXPECT_LE(std::abs(p.x - 5), 0.3f);
    EXPECT_EQ(p.z, 5);
    object.setActive(false);
    EXPECT_EQ(s.transform().localPosition(), (Vec3{1, 2, 3}));
    frames(3);  // deactivating ended the jolt
    EXPECT_EQ(s.transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(ShakeTest, AZeroDurationOrIntensityNeverMovesTheObject) {
    struct Case {
        float intensity, duration;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{0, 0.5f}, Case{0, 0}, Case{0.5f, -1}}) {
        SCOPED_TRACE(std::to_string(c.intensity) + " for " + std::to_string(c.duration));
        CamShake& s = shaker(c.intensity, c.duration, {4, 0, -2});
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(s.transform().localPosition(), (Vec3{4, 0, -2}));
            frames(1);
        }
    }
}

TEST_F(ShakeTest, EveryEnablingRunsOneJolt) {
    // 0.1 s is 6 frames, so 10 frames end the jolt. Being at rest is asserted, since the check
    // after re-enabling means nothing without it.
    CamShake& s = shaker(0.5f, 0.1f);
    frames(10);
    ASSERT_EQ(s.transform().localPosition(), (Vec3{1, 2, 3}));
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    // No frame runs before this check: the first displacement is applied while enabling.
    EXPECT_NE(s.transform().localPosition(), (Vec3{1, 2, 3}));
    frames(10);
    EXPECT_EQ(s.transform().localPosition(), (Vec3{1, 2, 3}));
}

class ShortLivedTest : public test::GameTest {
  protected:
    engine::GameObject& effect() { return runtime.createObject("Sparkle"); }
    disableWhenActive& holder(engine::GameObject& particles) {
        return makeWith<disableWhenActive>("PickUpEffect",
                                           [&](disableWhenActive& d) { d.particles = &particles; });
    }
};

TEST_F(ShortLivedTest, TheEffectIsDestroyedOneSecondAfterEnablingAndNotBefore) {
    // A Ref tests false once its object is destroyed, where a plain reference would dangle.
    engine::Ref<engine::GameObject> sparkle = &effect();
    holder(*sparkle);
    frames(59);
    EXPECT_TRUE(sparkle);
    frames(1);
    EXPECT_FALSE(sparkle);
}

TEST_F(ShortLivedTest, APausedGameHoldsTheSecond) {
    engine::Ref<engine::GameObject> sparkle = &effect();
    holder(*sparkle);
    frames(30);
    engine::Time::setTimeScale(0);
    // At scale 0 these frames add nothing. The count is 30 + 0 + 29 = 59 at the next check and 60
    // at the last, so the time before the pause is kept.
    frames(300);
    EXPECT_TRUE(sparkle);
    engine::Time::setTimeScale(1);
    frames(29);
    EXPECT_TRUE(sparkle);
    frames(1);
    EXPECT_FALSE(sparkle);
}

TEST_F(ShortLivedTest, SwitchingOffFirstKeepsTheEffectAndEachEnablingCountsAgain) {
    engine::Ref<engine::GameObject> sparkle = &effect();
    disableWhenActive& d = holder(*sparkle);
    frames(50);
    d.gameObject().setActive(false);
    frames(120);
    EXPECT_TRUE(sparkle);
    d.gameObject().setActive(true);
    // If the first 50 frames still counted, 10 more would be enough; surviving 59 shows a count
    // from zero.
    frames(59);
    EXPECT_TRUE(sparkle);
    frames(1);
    EXPECT_FALSE(sparkle);
}

TEST_F(ShortLivedTest, ItCanTakeItsOwnObjectAndAnEmptyReferenceIsLeftAlone) {
    // The component's own object is the effect here, so self must not be touched after the 60
    // frames and the check goes through a Ref.
    disableWhenActive& self = makeWith<disableWhenActive>(
        "Puff", [](disableWhenActive& d) { d.particles = &d.gameObject(); });
    engine::Ref<engine::GameObject> puff = &self.gameObject();
    // particles stays empty on this one, and its second also ends within the 60 frames.
    make<disableWhenActive>("Nothing");
    frames(60);
    EXPECT_FALSE(puff);
    EXPECT_NE(runtime.activeScene(), nullptr);
}

}  // namespace
}  // namespace game

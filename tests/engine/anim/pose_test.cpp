// Pose and tint tables: the animator pass moves a renderer's pose fields and an image's opacity
// toward what their animator's flags ask for, over each key's duration of game time (or of real
// time for an animator that says so), and a scene file declares them with clear refusals.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_pass.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/widgets.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// The fixed step of these tests, in seconds: 15 frames are 0.25 s, 30 are 0.5 s.
constexpr double kFrame = 1.0 / 60;

class PoseTest : public RuntimeTest {
  protected:
    // Gives the object an animator with a single bool flag, already up or down before the first
    // frame.
    Animator& animated(GameObject& object, const char* flag, bool up) {
        auto& animator = object.addComponent<Animator>();
        animator.addParameter(flag, AnimatorParameter::makeBool(up));
        return animator;
    }
    // A door whose open pose stands 0.2 m out and 1 m back, reached in half a second.
    Renderer& door(bool open = false) {
        GameObject& o = runtime.createObject("Door");
        // Remembered so that a test can flip the flag later; another call to door() would point it
        // at the new one.
        doorAnimator = &animated(o, "OpenDoor", open);
        auto& r = o.addComponent<Renderer>();
        r.setPoses({{"OpenDoor", {0.2f, 0, -1}, {}, 0.5f}});
        return r;
    }
    // A fade panel's shade: see-through black that goes black in 0.3 s while "FadeIn" is up.
    Image& shade(bool fadeIn, bool unscaled) {
        GameObject& panel = runtime.createObject("FadePanel");
        panelAnimator = &animated(panel, "FadeIn", fadeIn);
        panelAnimator->unscaledTime = unscaled;
        // The image sits on a child while the animator is on the panel, so its flag has to be
        // found on an object above it.
        auto& image = runtime.createObject("Shade", &panel.transform()).addComponent<Image>();
        image.color = {0, 0, 0, 0};
        image.setTints({{"FadeIn", 1, 0.3f}});
        return image;
    }
    // Hides the base fixture's own frames(), so that the durations below follow from kFrame.
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            runtime.frame(kFrame);
    }
    [[nodiscard]] static std::vector<std::string> warnings() {
        std::vector<std::string> found;
        for (const LogLine& line : log().lines())
            if (line.level == LogLevel::Warning) found.push_back(line.text);
        return found;
    }

    // Null until door() or shade() has run; each then points at the animator made last.
    Animator* doorAnimator = nullptr;
    Animator* panelAnimator = nullptr;
};

TEST_F(PoseTest, ADoorSlidesOpenEvenlyOverItsDurationAndBack) {
    Renderer& r = door();
    // One frame with the flag down comes first: a table takes its flag's state in its first frame
    // without moving, so raising the flag before it would open the door at once.
    frames(1);
    EXPECT_EQ(r.poseOffset, Vec3{});
    doorAnimator->setBool("OpenDoor", true);
    // 15 frames are 0.25 s of the 0.5 s duration, so half the offset: 0.1 out and -0.5 back.
    frames(15);
    EXPECT_NEAR(r.poseOffset.x, 0.1f, 1e-5f) << "half way after a quarter of a second";
    EXPECT_NEAR(r.poseOffset.z, -0.5f, 1e-5f);
    // 0.75 s in all is past the duration; the pose has to stop at exactly the key's offset.
    frames(30);
    EXPECT_EQ(r.poseOffset, (Vec3{0.2f, 0, -1})) << "held open";
    doorAnimator->setBool("OpenDoor", false);
    // 6 frames are 0.1 s, a fifth of the way back, so z goes from -1 to -0.8.
    frames(6);
    EXPECT_NEAR(r.poseOffset.z, -0.8f, 1e-5f) << "closing at the same pace";
    // The remaining 0.4 s take 24 frames; 30 show that it stops at rest and does not run past it.
    frames(30);
    EXPECT_EQ(r.poseOffset, Vec3{});
}

TEST_F(PoseTest, ATableOpensWhereItsFlagIsNeverPartWay) {
    Renderer& open = door(true);
    Image& dark = shade(true, true);
    frames(1);
    // A single frame is only a thirtieth of the door's duration, so the full offset shows that it
    // was placed there and not moved.
    EXPECT_EQ(open.poseOffset, (Vec3{0.2f, 0, -1}));
    EXPECT_EQ(dark.poseAlpha, 1);
    // The drawn colour takes its opacity from the pose: the image's own alpha is still 0.
    EXPECT_EQ(dark.shownColor(), (Color{0, 0, 0, 1}));
}

TEST_F(PoseTest, GameTimeMovesTheDoorAndTheSpinWhileRealTimeMovesTheFade) {
    Renderer& r = door();
    r.setSpin({0, 120, 0});
    Image& fade = shade(false, true);
    // Both tables start at rest here, before the time scale and the flags change.
    frames(1);
    Time::setTimeScale(0.5f);
    doorAnimator->setBool("OpenDoor", true);
    panelAnimator->setBool("FadeIn", true);
    // 0.25 s of real time is 0.125 s of game time at half speed. That is a quarter of the door's
    // 0.5 s, but 0.25 of the fade's 0.3 s.
    frames(15);
    EXPECT_NEAR(r.poseOffset.z, -0.25f, 1e-5f) << "a quarter second at half speed";
    EXPECT_NEAR(fade.poseAlpha, 0.25f / 0.3f, 1e-5f) << "the fade runs in real time";
    Time::setTimeScale(0);
    // A copy, to compare with after the pause.
    const Vec3 paused = r.poseRotation;
    // Another 0.5 s of real time: enough to finish the fade, while the door and the spin get no
    // game time at all.
    frames(30);
    EXPECT_NEAR(r.poseOffset.z, -0.25f, 1e-5f) << "held while the game is paused";
    EXPECT_EQ(r.poseRotation, paused);
    EXPECT_EQ(fade.poseAlpha, 1);
    // The time scale is shared state outside the fixture, so it is put back to normal here.
    Time::setTimeScale(1);
    // The spin's angle follows from the game clock at 120 degrees a second and wraps at 360, hence
    // the fmod.
    EXPECT_NEAR(paused.y, std::fmod(120 * runtime.clock().time, 360.0), 1e-3);
}

TEST_F(PoseTest, RotationsAndOffsetsOfSeveralKeysAddUp) {
    GameObject& o = runtime.createObject("Arm");
    Animator& a = animated(o, "Open", true);
    // A raised trigger holds a key up just as a bool does.
    a.addParameter("Wide", AnimatorParameter::makeTrigger(true));
    auto& r = o.addComponent<Renderer>();
    // Both keys are up from the first frame, so the offsets add to (1, 2, 0) and the turns to 80 +
    // 10 = 90.
    r.setPoses({{"Open", {1, 0, 0}, {0, 0, 80}, 0.4f}, {"Wide", {0, 2, 0}, {0, 0, 10}, 0}});
    frames(1);
    EXPECT_EQ(r.poseOffset, (Vec3{1, 2, 0}));
    EXPECT_EQ(r.poseRotation, (Vec3{0, 0, 90}));
    a.resetTrigger("Wide");
    // Wide has a duration of 0, so one frame takes its 10 degrees away completely while Open
    // stays.
    frames(1);
    EXPECT_EQ(r.poseRotation, (Vec3{0, 0, 80}));
}

TEST_F(PoseTest, AnImageSwitchedOffAndOnStartsAgainFromItsFlag) {
    Image& fade = shade(true, true);
    frames(1);
    EXPECT_EQ(fade.poseAlpha, 1);
    fade.gameObject().setActive(false);
    // The flag drops while the image is off, so the image cannot have followed it.
    panelAnimator->setBool("FadeIn", false);
    frames(1);
    fade.gameObject().setActive(true);
    frames(1);
    // Going on from the old opacity would give about 0.94 after this frame, 1 less a sixtieth of a
    // second over 0.3 s.
    EXPECT_EQ(fade.poseAlpha, 0) << "not part way back from black";
}

TEST_F(PoseTest, AShadeMadeWhereADarkOneWasFreedStartsFromItsOwnFlag) {
    // Whether a new image gets a freed one's address is up to the allocator, so the test tries ten
    // times. State left behind under that address would make the new shade start dark.
    for (int trial = 0; trial < 10; ++trial) {
        Image& dark = shade(true, true);
        frames(2);
        EXPECT_EQ(dark.poseAlpha, 1);
        // Destroys the whole panel, so the animator above the image goes with it.
        runtime.destroy(dark.gameObject().transform().parent()->gameObject());
        // Destruction takes effect during a frame, so one has to pass before the next shade is
        // made.
        frames(1);
        Image& fresh = shade(false, true);
        frames(1);
        EXPECT_EQ(fresh.poseAlpha, 0) << "trial " << trial;
        runtime.destroy(fresh.gameObject().transform().parent()->gameObject());
        frames(1);
    }
    // Nothing may stay listed in the pass once the objects are gone.
    EXPECT_EQ(AnimatorPass::of(runtime).posedCount(), 0u);
}

TEST_F(PoseTest, AFlagNoAnimatorDeclaresLeavesTheKeyAtRestWithOneWarning) {
    GameObject& o = runtime.createObject("Gate");
    // Speed exists but is a float, so it cannot serve as a flag and is reported like a name that
    // is missing.
    animated(o, "Open", true).addParameter("Speed", AnimatorParameter::makeFloat(1));
    auto& r = o.addComponent<Renderer>();
    // With a duration of 0 a key that was followed by mistake would show in full at once.
    r.setPoses({{"Opn", {1, 0, 0}, {}, 0}, {"Speed", {0, 1, 0}, {}, 0}});
    GameObject& loose = runtime.createObject("Loose");
    auto& image = loose.addComponent<Image>();
    image.color = {1, 1, 1, 0.5f};
    image.setTints({{"FadeIn", 0, 0.3f}});
    // Three frames, yet the list below has each key once: the warning must not repeat every frame.
    frames(3);
    EXPECT_EQ(r.poseOffset, Vec3{});
    // Rest for an image is the alpha of its own colour, here 0.5, and neither 0 nor the key's
    // value.
    EXPECT_EQ(image.poseAlpha, 0.5f) << "the colour's own opacity";
    const std::string tail = "is no bool or trigger of an animator on its object or above it";
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"Renderer of \"/Gate\": flag \"Opn\" " + tail,
                                        "Renderer of \"/Gate\": flag \"Speed\" " + tail,
                                        "Image of \"/Loose\": flag \"FadeIn\" " + tail}));
}

// The text goes inside the component list, so it may hold several components separated by commas,
// as the next test does.
SceneFileResult parseComponent(Runtime& runtime, const std::string& component) {
    return parseSceneText(runtime,
                          R"({"objects": [{"name": "Door", "components": [)" + component + "]}]}",
                          "door.json", "Door");
}

TEST_F(PoseTest, ASceneFileDeclaresTheTablesAndTheyReadBack) {
    SceneFileResult result = parseComponent(runtime, R"(
        {"type": "Animator", "parameters": {"OpenDoor": true}, "unscaledTime": true},
        {"type": "Renderer", "mesh": "door", "spin": [0, 120, 0],
         "poses": [{"flag": "OpenDoor", "offset": [0.18, 0, -1.045], "duration": 0.5}]},
        {"type": "Image", "color": [0, 0, 0, 0], "tints": [{"flag": "OpenDoor", "duration": 0.3}]})");
    ASSERT_TRUE(result.scene) << result.error;
    GameObject* o = result.scene->find("/Door");
    const Renderer* r = o->getComponent<Renderer>();
    ASSERT_EQ(r->poses().size(), 1u);
    EXPECT_EQ(r->poses()[0].offset, (Vec3{0.18f, 0, -1.045f}));
    // The file gives no rotation, which has to mean none and not an error.
    EXPECT_EQ(r->poses()[0].rotation, Vec3{});
    EXPECT_EQ(r->spin(), (Vec3{0, 120, 0}));
    EXPECT_TRUE(o->getComponent<Animator>()->unscaledTime);
    const Image* image = o->getComponent<Image>();
    ASSERT_EQ(image->tints().size(), 1u);
    EXPECT_EQ(image->tints()[0].alpha, 1) << "black by default";

    // Reads both tables through the registry, to be put back into scene text below.
    const Json poses = registry().find("Renderer")->field("poses")->read(*r);
    const Json tints = registry().find("Image")->field("tints")->read(*image);
    SceneFileResult again =
        parseComponent(runtime, R"({"type": "Renderer", "poses": )" + poses.dump() +
                                    R"(}, {"type": "Image", "tints": )" + tints.dump() + "}");
    ASSERT_TRUE(again.scene) << again.error;
    EXPECT_EQ(again.scene->find("/Door")->getComponent<Renderer>()->poses()[0].duration, 0.5f);
    // 0.3 has no exact binary form, so equality here means the float came through the JSON text
    // unchanged.
    EXPECT_EQ(again.scene->find("/Door")->getComponent<Image>()->tints()[0].duration, 0.3f);
}

// Scene text for one component and the reason it is refused.
struct BadTable {
    const char* name;
    const char* component;
    // Names the component and field itself, since the cases cover both Renderer and Image.
    const char* error;
};

class PoseBadSceneText : public PoseTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(PoseBadSceneText, IsRefusedWithTheReason) {
    SceneFileResult result = parseComponent(runtime, GetParam().component);
    // One bad key refuses the whole scene, including the object that holds it.
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error, std::string("door.json: /Door: ") + GetParam().error);
}

// Messages give the item's index, [0], and then the key where one is at fault. Poses and tints
// accept different keys: "alpha" is unknown to a pose and "offset" to a tint. Values out of range,
// such as a duration of -1 or an alpha of 2, are refused and not clamped, and a vector of two
// numbers is not filled up with a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseBadSceneText,
    ::testing::Values(
        BadTable{"NoFlag", R"({"type": "Renderer", "poses": [{"offset": [1, 0, 0]}]})",
                 "Renderer.poses: [0]: no \"flag\": a key names the animator flag it follows"},
        BadTable{"EmptyFlag", R"({"type": "Renderer", "poses": [{"flag": ""}]})",
                 "Renderer.poses: [0]: flag: expected an animator flag's name, got an empty text"},
        BadTable{"UnknownKey", R"({"type": "Renderer", "poses": [{"flag": "Open", "alpha": 1}]})",
                 "Renderer.poses: [0]: unknown key \"alpha\""},
        BadTable{"NegativeDuration",
                 R"({"type": "Renderer", "poses": [{"flag": "Open", "duration": -1}]})",
                 "Renderer.poses: [0]: duration: expected a number from 0 to 3600, got -1"},
        BadTable{"ShortOffset",
                 R"({"type": "Renderer", "poses": [{"flag": "Open", "offset": [1, 0]}]})",
                 "Renderer.poses: [0]: offset: expected a vector [x, y, z], got a list"},
        BadTable{"NotAList", R"({"type": "Renderer", "poses": {"flag": "Open"}})",
                 "Renderer.poses: expected a list, each item a pose {\"flag\", \"offset\", "
                 "\"rotation\", \"duration\"}, got an object"},
        BadTable{"AlphaPastOne", R"({"type": "Image", "tints": [{"flag": "F", "alpha": 2}]})",
                 "Image.tints: [0]: alpha: expected a number from 0 to 1, got 2"},
        BadTable{"OffsetOnATint",
                 R"({"type": "Image", "tints": [{"flag": "F", "offset": [0, 0, 0]}]})",
                 "Image.tints: [0]: unknown key \"offset\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test

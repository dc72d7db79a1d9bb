// What cameras draw, as data: renderers with their materials' texture offsets and colours,
// and particle effects that play while their object is active.

#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Checks renderers and particle systems by their state, not by drawn pixels. Renderer tests set
// values from code, or wrap a piece of JSON in a one-object scene, parse it and look at the
// component or the refusal. A wrong call from code is logged as a warning and changes nothing,
// whereas a bad scene file gives no scene and an error naming the place. Particle tests use
// quarter-second frames and follow playing and emitting as time passes.
class RendererTest : public RuntimeTest {
  protected:
    // Creates a new object on each call, so a test calls it once and keeps the reference. The name
    // is why warnings speak of "/Road".
    Renderer& renderer() { return runtime.createObject("Road").addComponent<Renderer>(); }
    // Copies the warning texts in log order, so a test can compare the complete list and notice an
    // extra one.
    [[nodiscard]] static std::vector<std::string> warnings() {
        std::vector<std::string> found;
        for (const LogLine& line : log().lines())
            if (line.level == LogLevel::Warning) found.push_back(line.text);
        return found;
    }
};

TEST_F(RendererTest, TheMainTextureOffsetAccumulatesAsTheGameWritesIt) {
    Renderer& r = renderer();
    EXPECT_EQ(r.textureOffset("_MainTex"), Vec2{});
    r.setTextureOffset("_MainTex", {-0.5f, 0});
    // A set replaces the earlier offset: the result is -1, not -1.5. The running total is kept by
    // the caller, who passes it in each time.
    r.setTextureOffset("_MainTex", {-1.0f, 0.25f});
    EXPECT_EQ(r.textureOffset("_MainTex"), (Vec2{-1.0f, 0.25f}));
    ASSERT_NE(r.material(), nullptr);
    // The renderer stores no offset of its own; the same value must be found in its material.
    EXPECT_EQ(r.material()->textureOffset("_MainTex"), (Vec2{-1.0f, 0.25f}));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(RendererTest, OnlyTheFirstMaterialIsWritten) {
    Renderer& r = renderer();
    // A new renderer already has one material, so this one lands at index 1.
    r.materials.push_back(Material{});
    r.materials[1].name = "Second";
    r.setTextureOffset("_MainTex", {2, 3});
    r.setColor({1, 1, 1, 0.5f});
    EXPECT_EQ(r.materials[1].textureOffset("_MainTex"), Vec2{});
    EXPECT_EQ(r.materials[1].color, Color::white());
    EXPECT_EQ(r.color(), (Color{1, 1, 1, 0.5f}));
}

TEST_F(RendererTest, AnUndeclaredSlotOrAMissingMaterialIsWarnedAboutAndChangesNothing) {
    Renderer& r = renderer();
    // Writing to a slot the material doesn't declare must not create it. The zero read back below
    // is the fallback for an unknown slot.
    r.setTextureOffset("_BumpMap", {1, 1});
    EXPECT_FALSE(r.material()->hasTexture("_BumpMap"));
    EXPECT_EQ(r.textureOffset("_BumpMap"), Vec2{});
    // With no materials left, reads fall back to a zero offset and white instead of failing.
    r.materials.clear();
    r.setTextureOffset("_MainTex", {1, 1});
    r.setColor(Color::black());
    EXPECT_EQ(r.textureOffset("_MainTex"), Vec2{});
    EXPECT_EQ(r.color(), Color::white());
    // Three refused writes give three warnings. The reads in between add none, so the exact
    // comparison also proves that reading is silent.
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "Material 'Default-Material' doesn't have a texture property '_BumpMap'",
                  "Renderer of \"/Road\" has no material; texture offset of '_MainTex' not set",
                  "Renderer of \"/Road\" has no material; colour not set"}));
}

// The text is pasted in as the value of "materials", so it must be one complete JSON value. The
// file and object names given here reappear at the start of error messages.
SceneFileResult parseRenderer(Runtime& runtime, const std::string& materials) {
    return parseSceneText(runtime,
                          R"({"objects": [{"name": "River", "components": [)"
                          R"({"type": "Renderer", "materials": )" +
                              materials + "}]}]}",
                          "river.json", "River");
}

TEST_F(RendererTest, ASceneFileGivesMaterialsTheirSlotsAndColours) {
    SceneFileResult result = parseRenderer(runtime, R"([
        {"name": "Water", "color": [0, 0.5, 1], "textureOffsets": {"_MainTex": [0.25, 0], "_Foam": [0, 1]}},
        {}])");
    ASSERT_TRUE(result.scene) << result.error;
    Renderer* r = result.scene->find("/River")->getComponent<Renderer>();
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0].name, "Water");
    // The file gives three channels, so alpha is filled in as 1.
    EXPECT_EQ(r->materials[0].color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(r->textureOffset("_MainTex"), (Vec2{0.25f, 0}));
    EXPECT_EQ(r->textureOffset("_Foam"), (Vec2{0, 1}));
    // A material that says nothing keeps the defaults, main texture slot included.
    EXPECT_EQ(r->materials[1].name, "Default-Material");
    EXPECT_TRUE(r->materials[1].hasTexture("_MainTex"));

    // Writes the materials out as JSON and parses that into a second scene, so the written form
    // must be one the reader accepts. The _Foam slot shows that added slots survive the trip.
    const Json read = registry().find("Renderer")->field("materials")->read(*r);
    SceneFileResult again = parseRenderer(runtime, read.dump());
    ASSERT_TRUE(again.scene) << again.error;
    EXPECT_EQ(again.scene->find("/River")->getComponent<Renderer>()->textureOffset("_Foam"),
              (Vec2{0, 1}));
}

struct BadMaterial {
    const char* name;
    const char* materials;
    // Only the tail of the message; the test puts the file, object and field in front.
    const char* error;
};

class RendererBadSceneText : public RendererTest,
                             public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(RendererBadSceneText, IsRefusedWithTheReason) {
    SceneFileResult result = parseRenderer(runtime, GetParam().materials);
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error,
              std::string("river.json: /River: Renderer.materials: ") + GetParam().error);
}

// Indexes in a message go from outer to inner: in "[1]: color: [1]:" the first is the second
// material and the next its second channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBadSceneText,
    ::testing::Values(
        BadMaterial{"ShortOffset", R"([{"textureOffsets": {"_MainTex": [1]}}])",
                    "[0]: textureOffsets: _MainTex: expected an offset [x, y], got a list"},
        BadMaterial{"UnknownKey", R"([{"shader": "Standard"}])", R"([0]: unknown key "shader")"},
        BadMaterial{"NegativeChannel", R"([{}, {"color": [1, -1, 1]}])",
                    "[1]: color: [1]: a channel can't be negative"},
        BadMaterial{"ColourOfTwo", R"([{"color": [1, 1]}])",
                    "[0]: color: expected a colour [r, g, b] or [r, g, b, a], got a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike parseRenderer, this takes whole "key": value pairs. They follow a comma, so the text must
// hold at least one pair and not begin with a comma.
SceneFileResult parseRendererFields(Runtime& runtime, const std::string& fields) {
    return parseSceneText(runtime,
                          R"({"objects": [{"name": "Post", "components": [)"
                          R"({"type": "Renderer", )" +
                              fields + "}]}]}",
                          "post.json", "Post");
}

TEST_F(RendererTest, ASceneFileGivesTheShapeItsKindCentreAndSize) {
    SceneFileResult result = parseRendererFields(
        runtime, R"("mesh": "cylinder", "meshCenter": [0, 1, 0], "meshSize": [0.2, 2, 0.2])");
    ASSERT_TRUE(result.scene) << result.error;
    const Renderer* r = result.scene->find("/Post")->getComponent<Renderer>();
    EXPECT_EQ(r->mesh, MeshKind::Cylinder);
    EXPECT_EQ(r->meshCenter, (Vec3{0, 1, 0}));
    EXPECT_EQ(r->meshSize, (Vec3{0.2f, 2, 0.2f}));
    // Every kind reads back as the name it writes.
    struct NoObjects final : RefResolver {
        // The codec requires a resolver, but a mesh kind refers to no object, so finding nothing
        // is enough.
        GameObject* findObject(std::string_view) const override { return nullptr; }
    } none;
    // Casting the index relies on the kinds being numbered from 0 without gaps up to
    // kMeshKindCount.
    for (int i = 0; i < kMeshKindCount; ++i) {
        MeshKind back = MeshKind::Auto;
        const Json written = Codec<MeshKind>::toJson(MeshKind(i));
        EXPECT_EQ(Codec<MeshKind>::fromJson(back, written, none), "") << written;
        EXPECT_EQ(back, MeshKind(i));
    }
    EXPECT_EQ(Renderer{}.mesh, MeshKind::Auto);
}

struct BadShape {
    const char* name;
    const char* fields;
    const char* error;
};

class RendererBadShape : public RendererTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(RendererBadShape, IsRefusedWithTheReason) {
    SceneFileResult result = parseRendererFields(runtime, GetParam().fields);
    EXPECT_EQ(result.scene, nullptr);
    // Searches for the expected text instead of comparing all of it, because some messages go on
    // to list the accepted kinds.
    EXPECT_NE(result.error.find(std::string("post.json: /Post: Renderer.") + GetParam().error),
              std::string::npos)
        << result.error;
}

// Kind names must match exactly, so "Box" is refused, and the enumeration's number isn't accepted
// in place of a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBadShape,
    ::testing::Values(
        BadShape{"UnknownKind", R"("mesh": "teapot")",
                 R"(mesh: unknown mesh kind "teapot"; expected a mesh kind (one of "auto", )"},
        BadShape{"KindOfWrongCase", R"("mesh": "Box")", R"(mesh: unknown mesh kind "Box")"},
        BadShape{"KindAsNumber", R"("mesh": 3)", "mesh: expected a mesh kind (one of"},
        BadShape{"SizeOfTwo", R"("meshSize": [1, 2])", "meshSize: expected"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Particle effects.

class ParticleTest : public RuntimeTest {
  protected:
    // Four frames make one second, and quarters add up exactly in floating point, so times can be
    // compared for equality.
    ParticleTest() { useQuarterSecondFrames(); }
    // The active state is set before the component is added, because an effect on an active object
    // may start at once.
    ParticleSystem& effect(bool active = true) {
        GameObject& object = runtime.createObject("Splash");
        object.setActive(active);
        return object.addComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, PlaysWhileItsObjectIsActive) {
    ParticleSystem& splash = effect(false);
    EXPECT_FALSE(splash.isPlaying());
    splash.gameObject().setActive(true);
    EXPECT_TRUE(splash.isPlaying());
    EXPECT_TRUE(splash.isEmitting());
    // Forty frames are ten seconds.
    frames(40);  // looping: past any duration
    EXPECT_TRUE(splash.isPlaying());
    splash.gameObject().setActive(false);
    EXPECT_FALSE(splash.isPlaying());
    splash.play();  // not live: nothing happens
    EXPECT_FALSE(splash.isPlaying());
}

TEST_F(ParticleTest, WithoutPlayOnAwakeItWaitsForPlay) {
    GameObject& object = runtime.createObject("Dust");
    // Kept inactive until playOnAwake is cleared; otherwise the effect could start before the
    // setting is changed.
    object.setActive(false);
    ParticleSystem& dust = object.addComponent<ParticleSystem>();
    dust.playOnAwake = false;
    object.setActive(true);
    EXPECT_FALSE(dust.isPlaying());
    dust.play();
    EXPECT_TRUE(dust.isPlaying());
    dust.stop();
    EXPECT_FALSE(dust.isPlaying());
}

TEST_F(ParticleTest, AOneShotEmitsForItsDurationAndEndsWhenItsLastParticleDies) {
    ParticleSystem& burst = effect();
    burst.looping = false;
    burst.duration = 1;
    burst.startLifetime = 0.5f;
    // Called after the settings are changed, so that this run uses them.
    burst.play();
    frames(3);  // 0.75 s
    EXPECT_TRUE(burst.isEmitting());
    frames(1);  // 1 s
    // Emission ends when the time reaches the duration, not after it. Particles born just before
    // live another 0.5 s, so the effect still counts as playing until 1.5 s.
    EXPECT_FALSE(burst.isEmitting());
    EXPECT_TRUE(burst.isPlaying());
    // At scale 0 the twenty frames add no time, so the remaining particles don't age and time()
    // stays at 1.
    Time::setTimeScale(0);
    frames(20);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_EQ(burst.time(), 1.0);
    Time::setTimeScale(1);
    frames(2);  // 1.5 s
    EXPECT_FALSE(burst.isPlaying());
    // Playing and emitting are separate: with emission off the effect still runs but produces
    // nothing.
    burst.emissionEnabled = false;
    burst.play();
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_FALSE(burst.isEmitting());
}

}  // namespace
}  // namespace engine::test

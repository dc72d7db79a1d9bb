// Objects marked as variants: built only when the preference store chooses them, every one
// without a store, and references to a left-out one reading as a removed object's.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/widgets.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Holds references of several kinds into the variants, and two counters that tell which wired
// steps ran. It is placed both outside the variants and inside L1.
class VariantProbe final : public Component {
  public:
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> items;
    Ref<Text> caption;
    UIEvent onPoke;
    int poked = 0;
    int taken = 0;
    void Poke() { ++poked; }
    // Counts the call and ignores the object, so taken tells whether a step with an object
    // argument ran at all.
    void Take(Ref<GameObject>) { ++taken; }
};

// These are the names used by the fields and "call" entries in the scene texts below.
void describe(Type<VariantProbe>& t) {
    t.field("target", &VariantProbe::target)
        .field("items", &VariantProbe::items)
        .field("caption", &VariantProbe::caption)
        .field("onPoke", &VariantProbe::onPoke)
        .operation("Poke", &VariantProbe::Poke)
        .operation("Take", &VariantProbe::Take);
}

// Two levels chosen by "Level" while "Mode" is 0; a probe outside them refers into both.
const char* kScene = R"({"objects": [
  {"name": "Levels", "children": [
    {"name": "L0", "variant": {"key": "Level", "value": 0, "when": {"key": "Mode", "value": 0}},
     "children": [{"name": "Spawn", "components": [{"type": "Text"}]}]},
    {"name": "L1", "variant": {"key": "Level", "value": 1, "when": {"key": "Mode", "value": 0}},
     "children": [{"name": "Spawn", "components": [{"type": "Text"}, {"type": "VariantProbe"}]}]}]},
  {"name": "Probe", "components": [{"type": "VariantProbe", "target": "/Levels/L1/Spawn",
     "items": ["/Levels/L0", "/Levels/L1", "/Levels"], "caption": "/Levels/L1/Spawn",
     "onPoke": [{"target": "/Levels/L1", "setActive": false},
                {"target": "/Levels/L1/Spawn", "call": "Poke"},
                {"target": "/Probe", "call": "Take", "argRef": "/Levels/L1"}]}]}
]})";

class SceneVariantsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerType<VariantProbe>("VariantProbe");
        log().setEcho(false);
    }
    void TearDown() override { log().setEcho(true); }

    // Passing false hands over a null store, for which the variants are all built. Otherwise the
    // fixture runtime's own preferences are used, so a test must set them before it calls this.
    SceneFileResult build(const std::string& text, bool withChoices = true) {
        return parseSceneText(runtime, text, "test.json", "Test",
                              withChoices ? &runtime.prefs() : nullptr);
    }

    Runtime runtime;
};

TEST_F(SceneVariantsTest, OnlyTheChosenVariantIsBuiltAndReferencesToTheOthersReadAsRemoved) {
    // "Mode" is not set, so the test relies on an absent preference reading as 0, which is what
    // the "when" of both levels asks for.
    runtime.prefs().setInt("Level", 0);
    SceneFileResult result = build(kScene);
    ASSERT_TRUE(result.scene) << result.error;
    EXPECT_NE(result.scene->find("/Levels/L0/Spawn"), nullptr);
    EXPECT_EQ(result.scene->find("/Levels/L1"), nullptr);
    // Levels, L0, its Spawn and Probe. Building L1 as well would add two more.
    EXPECT_EQ(result.scene->objects().size(), 4u);

    const auto& probe = *result.scene->find("/Probe")->getComponent<VariantProbe>();
    // Empty, as a handle to a removed object is, yet set in the scene.
    EXPECT_FALSE(probe.target);
    EXPECT_TRUE(probe.target.isSet());
    EXPECT_FALSE(probe.caption);
    EXPECT_TRUE(probe.caption.isSet());
    // A left-out object keeps its place in the list as an empty handle, so "/Levels" stays at
    // index 2 and does not move up.
    ASSERT_EQ(probe.items.size(), 3u);
    EXPECT_EQ(probe.items[0].get(), result.scene->find("/Levels/L0"));
    EXPECT_FALSE(probe.items[1]);
    EXPECT_TRUE(probe.items[1].isSet());
    // Wired steps keep their places and are skipped as steps whose object has gone.
    ASSERT_EQ(probe.onPoke.listeners.size(), 3u);
    probe.onPoke.invoke();
    // The step that calls Take has a target that exists, /Probe itself; just its argument refers
    // to the left-out L1. That alone is enough for the step to be skipped.
    EXPECT_EQ(probe.taken, 0);
}

// The two saved preferences and which of the two levels the build must then contain.
struct Choice {
    const char* name;
    int mode;
    int level;
    bool hasL0, hasL1;
};

class VariantChoice : public SceneVariantsTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(VariantChoice, BuildsWhatTheSavedChoicesPick) {
    runtime.prefs().setInt("Mode", GetParam().mode);
    runtime.prefs().setInt("Level", GetParam().level);
    SceneFileResult result = build(kScene);
    ASSERT_TRUE(result.scene) << result.error;
    EXPECT_EQ(result.scene->find("/Levels/L0") != nullptr, GetParam().hasL0);
    EXPECT_EQ(result.scene->find("/Levels/L1") != nullptr, GetParam().hasL1);
    const auto& probe = *result.scene->find("/Probe")->getComponent<VariantProbe>();
    // One check covers both outcomes: when L1 is left out, the handle gives null and so does find.
    EXPECT_EQ(probe.target.get(), result.scene->find("/Levels/L1/Spawn"));
}

// A level counts as left out when "Mode" is 0 and "Level" differs from its value, so 7 and -1
// build neither. In the last case "Mode" is 1, the condition does not hold, and both are built
// although "Level" is 1.
INSTANTIATE_TEST_SUITE_P(Cases, VariantChoice,
                         ::testing::Values(Choice{"FirstLevel", 0, 0, true, false},
                                           Choice{"SecondLevel", 0, 1, false, true},
                                           Choice{"NoSuchLevel", 0, 7, false, false},
                                           Choice{"NegativeLevel", 0, -1, false, false},
                                           Choice{"OtherModeBuildsAll", 1, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a count, a saved index outside the alternatives chooses the first, as the game reads it.
TEST_F(SceneVariantsTest, AnIndexOutsideTheCountChoosesTheFirst) {
    // Puts the count in front of each "when". The inserted text is 12 characters long, so the
    // "when" just handled now starts at at + 12; searching on from at + 20 passes it. Resuming any
    // earlier than that start would find it again and never end.
    std::string counted = kScene;
    for (size_t at = counted.find(R"("when")"); at != std::string::npos;
         at = counted.find(R"("when")", at + 20))
        counted.insert(at, R"("count": 2, )");
    // One below the range, the first index past a count of 2, and one far outside. All fall back
    // to 0 and so build L0, whereas without a count such values build neither level.
    for (int saved : {-1, 2, 99}) {
        SCOPED_TRACE(saved);
        runtime.prefs().setInt("Level", saved);
        SceneFileResult result = build(counted);
        ASSERT_TRUE(result.scene) << result.error;
        EXPECT_NE(result.scene->find("/Levels/L0"), nullptr);
        EXPECT_EQ(result.scene->find("/Levels/L1"), nullptr);
    }
}

TEST_F(SceneVariantsTest, AStoredValueOfAnotherKindReadsAsTheGameReadsIt) {
    // The choice is the store's own integer reading, whatever it makes of a text.
    runtime.prefs().setString("Level", "1");
    // The expected result is derived from the store's own answer, so the test holds whether the
    // text "1" reads as 1, as 0 or as something else.
    const int read = runtime.prefs().getInt("Level");
    SceneFileResult result = build(kScene);
    ASSERT_TRUE(result.scene) << result.error;
    EXPECT_EQ(result.scene->find("/Levels/L0") != nullptr, read == 0);
    EXPECT_EQ(result.scene->find("/Levels/L1") != nullptr, read == 1);
}

TEST_F(SceneVariantsTest, WithoutAStoreEveryVariantIsBuiltAndChecked) {
    // With a store this value would leave out L1. It is set to show that a build without one
    // ignores it.
    runtime.prefs().setInt("Level", 0);
    SceneFileResult all = build(kScene, false);
    ASSERT_TRUE(all.scene) << all.error;
    EXPECT_NE(all.scene->find("/Levels/L1/Spawn"), nullptr);
    // Built, the wired steps reach it.
    auto& probe = *all.scene->find("/Probe")->getComponent<VariantProbe>();
    // The same three steps that were skipped when L1 was left out. The first makes L1 inactive,
    // and the second still reaches Spawn beneath it, so an inactive parent does not stop a wired
    // call.
    probe.onPoke.invoke();
    EXPECT_EQ(probe.taken, 1);
    EXPECT_EQ(all.scene->find("/Levels/L1/Spawn")->getComponent<VariantProbe>()->poked, 1);

    // A fault inside a variant is found by a build of the whole scene, not by one leaving it out.
    std::string broken = kScene;
    // The closing brackets in the search text pick out the probe inside L1 and not the one on the
    // root object. Just the 24 characters of {"type": "VariantProbe"} are replaced, so the
    // brackets stay balanced.
    broken.replace(broken.find(R"({"type": "VariantProbe"}]}]}]})"), 24, R"({"type": "Nope"})");
    // "Level" is still 0, so L1 is left out and its unknown type goes unnoticed.
    EXPECT_TRUE(build(broken).scene);
    EXPECT_EQ(build(broken, false).error,
              "test.json: /Levels/L1/Spawn: Nope: unknown component type");
}

TEST_F(SceneVariantsTest, TheRuntimeLoadsScenesWithItsStoresChoices) {
    const support::TempDir temp("variants");
    const std::filesystem::path dir = temp.path();
    std::ofstream(dir / "Levels.json") << kScene;
    {
        Runtime local({{dir}});
        // Set on this runtime's own store, before the load that has to read it.
        local.prefs().setInt("Level", 1);
        ASSERT_EQ(local.loadSceneNow("Levels"), "");
        EXPECT_EQ(local.activeScene()->find("/Levels/L0"), nullptr);
        EXPECT_NE(local.activeScene()->find("/Levels/L1"), nullptr);
        // The next load of the kept document chooses again.
        local.prefs().setInt("Level", 0);
        // The file is unchanged, so the different result can come only from the preference. A kept
        // document must therefore hold both levels, not just the one built first.
        ASSERT_EQ(local.loadSceneNow("Levels"), "");
        EXPECT_NE(local.activeScene()->find("/Levels/L0"), nullptr);
        EXPECT_EQ(local.activeScene()->find("/Levels/L1"), nullptr);
    }
}

struct BadVariant {
    const char* name;
    // The text may hold more than one root, separated by a comma, as the last case does.
    const char* object;  // the first root, before a second root "Other"
    const char* message;
};

class BadVariantScene : public SceneVariantsTest,
                        public ::testing::WithParamInterface<BadVariant> {};

// Refused alike whether the variant is built or left out.
TEST_P(BadVariantScene, IsRefusedWithAClearMessage) {
    // The extra root is what the shared path cases collide with; for the others it is harmless.
    const std::string text =
        std::string(R"({"objects": [)") + GetParam().object + R"(, {"name": "Other"}]})";
    // With a "value" of 0, level 0 would build the variant and 5 would leave it out. The message
    // must be the same for both, so a fault can't stay hidden until a certain choice is saved.
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        runtime.prefs().setInt("Level", level);
        SceneFileResult result = build(text);
        EXPECT_FALSE(result.scene);
        EXPECT_EQ(result.error, GetParam().message);
    }
    // Without a store nothing is chosen, but the variant's description must still be checked.
    EXPECT_EQ(build(text, false).error, GetParam().message);
}

// A count of 2 allows the values 0 and 1, so 2 is refused. In SharedPathAfter the variant comes
// before the plain Other, so the clash shows only once later siblings are known. At level 5 just
// one Other would be built, yet it is still refused: paths must be unique in the document, not
// merely in the scene that results. A "when" takes no "when" of its own, so conditions go one
// level deep.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadVariantScene,
    ::testing::Values(
        BadVariant{"NotAnObject", R"({"name": "A", "variant": 3})",
                   "test.json: /A: variant: expected an object {\"key\": ..., \"value\": ...}, got "
                   "an integer"},
        BadVariant{"NoKey", R"({"name": "A", "variant": {"value": 0}})",
                   "test.json: /A: variant: \"key\" must name a preference (a non-empty text)"},
        BadVariant{"EmptyKey", R"({"name": "A", "variant": {"key": "", "value": 0}})",
                   "test.json: /A: variant: \"key\" must name a preference (a non-empty text)"},
        BadVariant{"NoValue", R"({"name": "A", "variant": {"key": "Level"}})",
                   "test.json: /A: variant: \"value\" must be an integer"},
        BadVariant{"ValueNotWhole", R"({"name": "A", "variant": {"key": "Level", "value": 0.5}})",
                   "test.json: /A: variant: \"value\": expected an integer from -2147483648 to "
                   "2147483647, got a number"},
        BadVariant{"UnknownKey",
                   R"({"name": "A", "variant": {"key": "Level", "value": 0, "colour": 1}})",
                   "test.json: /A: variant: \"colour\": unknown key"},
        BadVariant{"BadCondition",
                   R"({"name": "A", "variant": {"key": "Level", "value": 0, "when": {"key": 1}}})",
                   "test.json: /A: variant: when: \"key\" must name a preference (a non-empty "
                   "text)"},
        BadVariant{
            "NestedCondition",
            R"({"name": "A", "variant": {"key": "Level", "value": 0, "when": {"key": "M", "value": 0, "when": {}}}})",
            "test.json: /A: variant: when: \"when\": unknown key"},
        BadVariant{"CountNotPositive",
                   R"({"name": "A", "variant": {"key": "Level", "value": 0, "count": 0}})",
                   "test.json: /A: variant: \"count\": expected an integer from 1 to 2147483647, "
                   "got 0"},
        BadVariant{"ValueBeyondCount",
                   R"({"name": "A", "variant": {"key": "Level", "value": 2, "count": 2}})",
                   "test.json: /A: variant: \"value\": 2 is not an index among 2 alternatives"},
        BadVariant{"SharedPathAfter",
                   R"({"name": "Other", "variant": {"key": "Level", "value": 0}})",
                   "test.json: /Other: variant: another object has the same path; a variant "
                   "needs a path of its own"},
        BadVariant{
            "SharedPathBetweenVariants",
            R"({"name": "Other", "variant": {"key": "Level", "value": 0}}, {"name": "Other", "variant": {"key": "Level", "value": 1}})",
            "test.json: /Other: variant: another object has the same path; a variant "
            "needs a path of its own"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

/*
 * Checks that scene text becomes a tree of objects whose fields, references and event wiring match
 * the document, and that faulty input gives an exact error and no scene. Many tests hand text
 * straight to parseSceneText through the fixture; the others write files to a temporary directory
 * and read them through loadSceneFile, a SceneDocumentCache or a Runtime's own loading. SceneProbe
 * is the component the texts fill in, so it has to be registered before any of them is read. A
 * global count of its awake calls tells a scene that was merely built from one that was installed.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/runtime.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Global because a refused load leaves no component to ask. SetUp zeroes it, so a test sees the
// awakes of its own probes alone.
int probeAwakes = 0;

// Its fields cover the value kinds the reader converts: numbers, a flag, text, references, lists
// and an event. The defaults differ from the values in kGoodScene, so a field that was skipped
// shows up as a failed check.
class SceneProbe final : public Component {
  public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Ref<GameObject> target;
    // Scene text gives this an object path just as it does for target, but it resolves to the Text
    // component on that object; an object without one is an error.
    Ref<Text> caption;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> items;
    UIEvent onPoke;
    int poked = 0;

    void awake() override { ++probeAwakes; }
    void Poke() { ++poked; }
    // Adds its argument instead of counting calls, so a wired argument of 2 leaves poked at 2
    // where a plain Poke would leave 1.
    void PokeBy(int n) { poked += n; }
};

// The names given here are the keys scene text must use, and they reappear in error messages as
// "SceneProbe.count". Renaming one means changing the scene texts and the expected messages too.
void describe(Type<SceneProbe>& t) {
    t.field("count", &SceneProbe::count)
        .field("speed", &SceneProbe::speed)
        .field("flag", &SceneProbe::flag)
        .field("label", &SceneProbe::label)
        .field("target", &SceneProbe::target)
        .field("caption", &SceneProbe::caption)
        .field("numbers", &SceneProbe::numbers)
        .field("items", &SceneProbe::items)
        .field("onPoke", &SceneProbe::onPoke)
        .operation("Poke", &SceneProbe::Poke)
        .operation("PokeBy", &SceneProbe::PokeBy);
}

class SceneFileTest : public ::testing::Test {
  protected:
    // The type has to be registered before a test parses, or its scenes would fail with an unknown
    // component type. Clearing the capture matters to the test that reads the last logged line.
    void SetUp() override {
        registerType<SceneProbe>("SceneProbe");
        probeAwakes = 0;
        log().setEcho(false);
        log().clearCapture();
    }
    // The log is reached without a runtime and outlives the fixture, so the echo that SetUp turned
    // off has to be turned on again here.
    void TearDown() override { log().setEcho(true); }

    // No file is opened: "test.json" is just the label that starts the expected error messages.
    SceneFileResult parse(const std::string& text) {
        return parseSceneText(runtime, text, "test.json", "Test");
    }

    Runtime runtime;
};

// Managers comes first yet refers to /Canvas/Label, which appears later, so its references can't
// be resolved while objects are still being read in order. Its onPoke wiring points back at
// Managers itself.
const char* kGoodScene = R"({
  "objects": [
    { "name": "Managers", "tag": "GameController", "layer": 3,
      "components": [
        { "type": "SceneProbe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
          "target": "/Canvas/Label", "caption": "/Canvas/Label", "numbers": [1, 2, 3],
          "items": ["/Canvas", "/Canvas/Label"],
          "onPoke": [ { "target": "/Managers", "call": "PokeBy", "arg": 2 } ] }
      ] },
    { "name": "Canvas", "active": false, "position": [1, 2, 3],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "0" } ] } ] }
  ]
})";

TEST_F(SceneFileTest, LoadsObjectsFieldsForwardReferencesAndWiring) {
    SceneFileResult result = parse(kGoodScene);
    ASSERT_TRUE(result.scene) << result.error;
    GameObject* managers = result.scene->find("/Managers");
    GameObject* label = result.scene->find("/Canvas/Label");
    ASSERT_TRUE(managers && label);
    EXPECT_EQ(managers->tag(), "GameController");
    EXPECT_EQ(managers->layer(), 3);
    EXPECT_FALSE(result.scene->find("/Canvas")->activeSelf());
    EXPECT_EQ(result.scene->find("/Canvas")->transform().localPosition(), (Vec3{1, 2, 3}));

    auto* probe = managers->getComponent<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(probe->target.get(), label);
    // Target and caption were given the same path, but one holds the object and the other the Text
    // on it.
    EXPECT_EQ(probe->caption.get(), label->getComponent<Text>());
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->items.size(), 2u);
    EXPECT_EQ(probe->items[1].get(), label);
    EXPECT_EQ(label->getComponent<Text>()->text, "0");

    // Nothing runs before the scene is installed.
    EXPECT_EQ(probeAwakes, 0);
    // Wiring works on a scene that is built but not installed: the step calls PokeBy with 2,
    // taking poked from 0 to 2, while no awake has run.
    probe->onPoke.invoke();
    EXPECT_EQ(probe->poked, 2);

    // Installing takes the scene over, so result.scene must not be used after this. The single
    // probe wakes during the call, with no frame needed.
    runtime.installScene(std::move(result.scene));
    EXPECT_EQ(probeAwakes, 1);
}

// One refused text and the whole message expected for it. The name becomes part of the test's
// name, so it must be made of letters and digits, and no two cases may share one.
struct BadScene {
    const char* name;
    const char* text;
    const char* message;
};

// Joins the fixture to the parameter, so each case runs with a fresh Runtime and an awake count of
// zero.
class BadSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneFile, IsRefusedWithOneClearMessageAndNothingBuilt) {
    SceneFileResult result = parse(GetParam().text);
    EXPECT_FALSE(result.scene);
    // Compares the whole text, so a second message appended to the first, or a changed position or
    // path, fails the case.
    EXPECT_EQ(result.error, GetParam().message);
    EXPECT_EQ(probeAwakes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSceneFile,
    ::testing::Values(
        BadScene{"JsonSyntax", "{\n  \"objects\": [\n    { \"name\": \"A\" },,\n  ]\n}",
                 "test.json:3:21: JSON syntax error: unexpected ','; expected '[', '{', or a "
                 "literal"},
        BadScene{
            "UnknownComponentType",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            "test.json: /A/B: Nope: unknown component type"},
        BadScene{
            "UnknownField",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "cuont": 1}]}]})",
            "test.json: /A: SceneProbe.cuont: unknown field"},
        BadScene{
            "WrongValueType",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": "7"}]}]})",
            "test.json: /A: SceneProbe.count: expected an integer, got a text"},
        BadScene{
            "WrongElementType",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "numbers": [1, 2.5]}]}]})",
            "test.json: /A: SceneProbe.numbers: [1]: expected an integer, got a number"},
        BadScene{
            "DanglingObjectReference",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": "/Missing"}]}]})",
            "test.json: /A: SceneProbe.target: no object at /Missing"},
        BadScene{
            "ReferenceToMissingComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "caption": "/A"}]}]})",
            "test.json: /A: SceneProbe.caption: object /A has no Text"},
        BadScene{
            "WiringToUnknownOperation",
            R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "/A", "call": "Nope"}]}]}]})",
            "test.json: /A: Button.onClick: [0]: no component of /A has an operation \"Nope\""},
        BadScene{
            "WiringArgumentToParameterlessOperation",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe"}, {"type": "Button", "onClick": [{"target": "/A", "call": "Poke", "arg": 1}]}]}]})",
            "test.json: /A: Button.onClick: [0]: \"Poke\" takes no argument"},
        BadScene{
            "IntegerOutOfRange",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": 4294967296}]}]})",
            "test.json: /A: SceneProbe.count: expected an integer from -2147483648 to 2147483647, "
            "got 4294967296"},
        BadScene{
            "IntegerOf64Bits",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": 18446744073709551615}]}]})",
            "test.json: /A: SceneProbe.count: expected an integer from -2147483648 to 2147483647, "
            "got 18446744073709551615"},
        BadScene{"NumberBeyondADouble",
                 "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e400, 0]}]}",
                 "test.json:2:33: number 1e400 is beyond the range of a double"},
        BadScene{
            "NegativeNumberBeyondADouble",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "speed": -1e400}]}]})",
            "test.json:1:75: number -1e400 is beyond the range of a double"},
        BadScene{"PositionBeyondAFloat",
                 R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                 "test.json: /A: position: [1]: number 1e+39 is out of range"},
        BadScene{
            "LayerOf64Bits", R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})",
            "test.json: /A: layer: expected an integer from 0 to 31, got 18446744073709551615"},
        BadScene{"LayerNotWhole", R"({"objects": [{"name": "A", "layer": 2.5}]})",
                 "test.json: /A: layer: expected an integer from 0 to 31, got a number"},
        BadScene{"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 32}]})",
                 "test.json: /A: layer: expected an integer from 0 to 31, got 32"},
        BadScene{"ObjectWithoutName", R"({"objects": [{"components": []}]})",
                 "test.json: name: every object needs a name (a text)"},
        BadScene{"NameWithSlash", R"({"objects": [{"name": "A", "children": [{"name": "B/C"}]}]})",
                 "test.json: /A: name: \"B/C\": a name must be non-empty and contain no '/' and no "
                 "control character"},
        BadScene{"NameWithNewline", R"({"objects": [{"name": "A\nerror: forged"}]})",
                 "test.json: name: \"A\\nerror: forged\": a name must be non-empty and contain "
                 "no '/' and no control character"},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
                 "test.json: /A: colour: unknown key"},
        BadScene{"NotAnObject", R"([1, 2])",
                 "test.json: expected an object {\"objects\": [...]}, got a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// A kept document is built again from the field values it made at its first load.
TEST_F(SceneFileTest, AKeptDocumentBuildsTheSameSceneEveryTime) {
    const support::TempDir temp("scene");
    const std::filesystem::path dir = temp.path();
    // The stream is a temporary, destroyed at the end of the statement; that flushes and closes
    // the file before anything loads it.
    std::ofstream(dir / "Good.json") << kGoodScene;
    std::ofstream(dir / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "count": true}]}]})";
    // Long lists of numbers are converted again at every build instead of kept.
    std::ofstream(dir / "Long.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe",
              "numbers": [9, 8, 7, 6, 5, 4, 3, 2, 1]}]}]})";
    // The fault is in the last of nine elements, so it is found only if the conversion runs
    // through the whole list.
    std::ofstream(dir / "LongBroken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe",
              "numbers": [9, 8, 7, 6, 5, 4, 3, 2, 1.5]}]}]})";
    // Declared outside the loop so that the second and third passes can meet what the first one
    // kept. A cache made per pass would test nothing but first loads.
    SceneDocumentCache cache;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        SceneFileResult longList = cache.load(runtime, dir / "Long.json", "Long");
        ASSERT_TRUE(longList.scene) << longList.error;
        EXPECT_EQ(longList.scene->find("/X")->getComponent<SceneProbe>()->numbers,
                  (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
        // Searches for a part of the message, whose index 8 is the ninth element, 1.5. The error
        // must come back on the later passes as well, not just on the first.
        EXPECT_NE(cache.load(runtime, dir / "LongBroken.json", "LongBroken")
                      .error.find("SceneProbe.numbers: [8]: "),
                  std::string::npos);
        SceneFileResult result = cache.load(runtime, dir / "Good.json", "Good");
        ASSERT_TRUE(result.scene) << result.error;
        auto* probe = result.scene->find("/Managers")->getComponent<SceneProbe>();
        GameObject* label = result.scene->find("/Canvas/Label");
        EXPECT_EQ(probe->count, 7);
        EXPECT_EQ(probe->label, "hi");
        EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
        ASSERT_EQ(probe->items.size(), 2u);
        // The label is looked up in this pass's scene, so a reference still pointing into a scene
        // from an earlier pass would fail here.
        EXPECT_EQ(probe->items[1].get(), label);
        EXPECT_EQ(label->getComponent<Text>()->text, "0");
        // Each build must give a new probe with poked at 0. If one probe were handed out again,
        // the three passes would read 2, 4 and 6.
        probe->onPoke.invoke();
        EXPECT_EQ(probe->poked, 2);
        // A document that parses but can't be built has to fail with the same words on each pass.
        // The boolean must not be taken for the integer 1.
        EXPECT_EQ(cache.load(runtime, dir / "Broken.json", "Broken").error,
                  (dir / "Broken.json").string() +
                      ": /X: SceneProbe.count: expected an integer, got a boolean");
    }
}

// Forms the scene reader leaves to the JSON library: a byte order mark, an escaped surrogate
// pair, an integer beyond 64 bits (a number, not an integer, as the library reads it).
TEST_F(SceneFileTest, RareFormsOfJsonReadAsTheLibraryReadsThem) {
    SceneFileResult result = parse(
        "\xEF\xBB\xBF"
        R"({"objects": [{"name": "A", "tag": "\ud83d\ude00",
            "components": [{"type": "SceneProbe", "speed": 123456789012345678901234}]}]})");
    ASSERT_TRUE(result.scene) << result.error;
    GameObject* a = result.scene->find("/A");
    ASSERT_NE(a, nullptr);
    // The pair d83d, de00 combines to 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600, whose UTF-8 form
    // is these four bytes.
    EXPECT_EQ(a->tag(), "\xF0\x9F\x98\x80");
    EXPECT_FLOAT_EQ(a->getComponent<SceneProbe>()->speed, 1.2345679e23f);

    // The same digits that a float field accepts with rounding are refused by an integer field.
    // The message says "a number" and not "out of range", unlike 18446744073709551615, which still
    // fits in 64 bits and is reported with its value.
    EXPECT_EQ(parse(R"({"objects": [{"name": "A",
                  "components": [{"type": "SceneProbe", "count": 123456789012345678901234}]}]})")
                  .error,
              "test.json: /A: SceneProbe.count: expected an integer, got a number");
}

// A scene of `levels` objects named N, each the only child of the one before.
std::string nestedScene(int levels) {
    // The first loop opens an object and its child list per level, the second closes them in
    // pairs, and the last "]}" closes the root. One level gives {"objects": [{"name": "N",
    // "children": []}]}. Loops instead of recursion let this build 100000 levels without using the
    // stack.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// The path of the innermost object of nestedScene(levels): 3 gives /N/N/N.
std::string nestedPath(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "/N";
    return path;
}

TEST_F(SceneFileTest, ObjectsNestUpToTheLimitAndNoDeeper) {
    SceneFileResult atLimit = parse(nestedScene(int(kMaxSceneDepth)));
    ASSERT_TRUE(atLimit.scene) << atLimit.error;
    EXPECT_NE(atLimit.scene->find(nestedPath(int(kMaxSceneDepth))), nullptr);

    // One level more makes 65 objects and 2 + 65 * 2 = 132 nested brackets, well below the JSON
    // limit of 256, so it is the object limit that refuses this. The path in the error names the
    // first object beyond it. The message has 64 written out, so changing kMaxSceneDepth means
    // changing it as well.
    SceneFileResult deeper = parse(nestedScene(int(kMaxSceneDepth) + 1));
    EXPECT_FALSE(deeper.scene);
    EXPECT_EQ(deeper.error, "test.json: " + nestedPath(int(kMaxSceneDepth) + 1) +
                                ": objects nested deeper than 64 levels");
}

TEST_F(SceneFileTest, AFileNestedAHundredThousandDeepIsRefusedWithoutOverflowingTheStack) {
    const support::TempDir temp("scene");
    const std::filesystem::path dir = temp.path();
    std::ofstream(dir / "Deep.json") << nestedScene(100000);
    // The depth here comes from lists inside a field value, not from objects, so a limit on
    // objects alone would not stop it.
    std::ofstream(dir / "DeepLists.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "numbers": )" +
               std::string(100000, '[') + std::string(100000, ']') + "}]}]}";

    SceneFileResult deep = loadSceneFile(runtime, dir / "Deep.json", "Deep");
    EXPECT_FALSE(deep.scene);
    // Two brackets per object after the two of the file's root: the 257th opens object 128.
    EXPECT_EQ(deep.error,
              (dir / "Deep.json").string() + ":1:3443: JSON nested deeper than 256 levels");
    SceneFileResult lists = loadSceneFile(runtime, dir / "DeepLists.json", "DeepLists");
    EXPECT_FALSE(lists.scene);
    // Five brackets are already open when the list begins at column 77, so the 257th is the list's
    // 252nd: 77 + 251 = 328.
    EXPECT_EQ(lists.error,
              (dir / "DeepLists.json").string() + ":1:328: JSON nested deeper than 256 levels");
    EXPECT_EQ(probeAwakes, 0);
}

TEST_F(SceneFileTest, AFailedLoadLeavesTheCurrentSceneInPlace) {
    const support::TempDir temp("scene");
    const std::filesystem::path dir = temp.path();
    std::ofstream(dir / "Good.json") << kGoodScene;
    std::ofstream(dir / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "SceneProbe", "count": true}]}]})";
    {
        // A runtime of its own, because this test needs one that finds scenes in the temporary
        // directory. They are then named without ".json".
        Runtime local({{dir}});
        // loadSceneNow returns the error text, so an empty string means the scene was loaded.
        ASSERT_EQ(local.loadSceneNow("Good"), "");
        // No result is read from this call. The test runs a frame and then judges the outcome by
        // the active scene and the log.
        local.loadScene("Broken");
        local.frame();
        EXPECT_EQ(local.activeScene()->name(), "Good");
        EXPECT_NE(local.activeScene()->find("/Managers"), nullptr);
        ASSERT_FALSE(log().lines().empty());
        EXPECT_EQ(log().lines().back().level, LogLevel::Error);
        EXPECT_EQ(log().lines().back().text,
                  (dir / "Broken.json").string() +
                      ": /X: SceneProbe.count: expected an integer, got a boolean");
        // The one awake is Good's probe; the probe in the refused scene never woke.
        EXPECT_EQ(probeAwakes, 1);
    }
}

// References are looked up in an index of paths built once per load; each must name what
// Scene::find names, also among objects that share a name.
TEST_F(SceneFileTest, ReferencesNameWhatTheScenesOwnLookUpFinds) {
    // Twin appears twice, and so does Kid inside Box, with some children under just the second of
    // the two. /Twin/Only and /Box/Kid/Other therefore test whether a search that enters the first
    // match goes on to the next one.
    const std::string objects = R"(
      {"name": "Twin", "children": [{"name": "Kid"}]},
      {"name": "Twin", "children": [{"name": "Kid"}, {"name": "Only"}]},
      {"name": "Box", "children": [{"name": "Kid", "children": [{"name": "Deep"}]},
                                   {"name": "Kid", "children": [{"name": "Other"}]}]})";
    // Besides plain paths, the list has a trailing slash, a doubled slash, a lone slash, a missing
    // name and a path that goes below a leaf.
    const char* paths[] = {
        "/Twin", "/Twin/Kid", "/Twin/Only", "/Box/Kid/Deep", "/Box/Kid/Other",      "/Box",
        "/Box/", "/Box//Kid", "/",          "/Nobody",       "/Box/Kid/Deep/Deeper"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        SceneFileResult result =
            parse(R"({"objects": [)" + objects +
                  R"(, {"name": "Probe", "components": [{"type": "SceneProbe", "target": ")" +
                  path + R"("}]}]})");
        // The same objects without the probe, so that Scene::find supplies the expected answer and
        // none is written into the test. The probe comes last in the other text, so it does not
        // shift the places of the shared objects.
        SceneFileResult plain = parse(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(plain.scene);
        const GameObject* expected = plain.scene->find(path);
        // Where find gives nothing, the load must be refused, and the message must repeat the path
        // exactly as it was written.
        if (!expected) {
            EXPECT_EQ(result.error,
                      std::string("test.json: /Probe: SceneProbe.target: no object at ") + path);
            continue;
        }
        ASSERT_TRUE(result.scene) << result.error;
        const GameObject* found =
            result.scene->find("/Probe")->getComponent<SceneProbe>()->target.get();
        ASSERT_NE(found, nullptr);
        // Equal paths are not enough: both Kid objects under the Twins have the path /Twin/Kid.
        // The comparison of places below tells them apart.
        EXPECT_EQ(found->path(), expected->path());
        // The same object: the same place among the objects of its scene.
        auto indexIn = [](const Scene& scene, const GameObject* o) {
            for (size_t i = 0; i < scene.objects().size(); ++i)
                if (scene.objects()[i].get() == o) return i;
            // An object that isn't in the scene gives the number of objects. The probe's scene has
            // one object more than the plain one, so two failed searches would not compare equal.
            return scene.objects().size();
        };
        EXPECT_EQ(indexIn(*result.scene, found), indexIn(*plain.scene, expected));
    }
}

}  // namespace
}  // namespace engine

// Record fields (a plain struct held by value, written as a JSON object) and class-wide
// fields, through the registry and a scene file.

#include "engine/reflect/record.h"

#include "engine/core/builtin_types.h"
#include "engine/scene/scene_file.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

struct Tuning {
    std::string label;
    int count = 0;
    std::vector<float> steps;
};

// The order of these calls is the order of the names in kindName and in error messages. A value
// that is read lists its keys alphabetically instead, count before label.
void describe(Record<Tuning>& r) {
    r.field("label", &Tuning::label).field("count", &Tuning::count).field("steps", &Tuning::steps);
}

class Tuned final : public Component {
  public:
    Tuning tuning;
    // One variable for the whole class, which also outlives the fixture, so a test that uses it
    // sets it first.
    static inline int shared = 0;
};

void describe(Type<Tuned>& t) {
    t.field("tuning", &Tuned::tuning).staticField("shared", &Tuned::shared);
}

// Finds no object for any name, which is enough here because none of the fields written through it
// is a reference.
class NoObjects final : public RefResolver {
  public:
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

class RecordFields : public RuntimeTest {
  protected:
    RecordFields() {
        registerBuiltinTypes();
        registerType<Tuned>("Tuned");
        tuned = &runtime.createObject("Host").addComponent<Tuned>();
        tuned->tuning = {"start", 1, {0.5f}};
    }
    // The name must be one that Tuned describes, since both lookups are dereferenced without a
    // check.
    [[nodiscard]] const FieldInfo& field(std::string_view name) const {
        return *registry().find("Tuned")->field(name);
    }
    // Returns the error text, which is empty when the value was accepted.
    std::string write(const char* json) {
        return field("tuning").write(*tuned, Json::parse(json), NoObjects());
    }

    Tuned* tuned = nullptr;
};

TEST_F(RecordFields, ReadAsAnObjectOfItsFields) {
    EXPECT_EQ(field("tuning").read(*tuned).dump(), R"({"count":1,"label":"start","steps":[0.5]})");
    EXPECT_EQ(field("tuning").kindName, "an object with the fields label, count, steps");
    EXPECT_FALSE(field("tuning").isReference);
}

// label and count are what the component must hold after the write, not what the JSON says; the
// fixture starts them at "start" and 1.
struct RecordWrite {
    const char* json;
    const char* error;  // empty: accepted
    const char* label;
    int count;
};

// Each row runs on a new fixture, so no write carries over into the next.
class RecordWriteCase : public RecordFields, public ::testing::WithParamInterface<RecordWrite> {};

TEST_P(RecordWriteCase, ChangesOnlyWhenEveryKeyIsGood) {
    const RecordWrite& c = GetParam();
    // In the row with a good label and the text "4" as count, the label stays "start": nothing is
    // applied until the whole object has been checked.
    EXPECT_EQ(write(c.json), c.error);
    EXPECT_EQ(tuned->tuning.label, c.label);
    EXPECT_EQ(tuned->tuning.count, c.count);
}

// An error names the way to the bad value, key first and then the list index, as in "steps: [1]:"
// for the second step.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordWriteCase,
    ::testing::Values(
        RecordWrite{R"({"label": "hi", "count": 4})", "", "hi", 4},
        RecordWrite{R"({"count": 9})", "", "start", 9}, RecordWrite{R"({})", "", "start", 1},
        RecordWrite{R"({"label": "hi", "count": "4"})", "count: expected an integer, got a text",
                    "start", 1},
        RecordWrite{R"({"label": "hi", "speed": 2})", "speed: unknown field", "start", 1},
        RecordWrite{R"({"steps": [1, "x"]})", "steps: [1]: expected a number, got a text", "start",
                    1},
        RecordWrite{R"(["hi", 4])",
                    "expected an object with the fields label, count, steps, got a list", "start",
                    1}));

TEST_F(RecordFields, ASceneFileNamesTheRecordFieldAndKeyOfABadValue) {
    const char* scene = R"({"objects": [{"name": "Host", "components": [
        {"type": "Tuned", "tuning": {"label": 3}}]}]})";
    SceneFileResult result = parseSceneText(runtime, scene, "tuned.json", "Tuned");
    // One bad value refuses the whole scene. The message then leads from the file to the object,
    // the component's field and the key inside the record.
    EXPECT_EQ(result.scene, nullptr);
    EXPECT_EQ(result.error,
              "tuned.json: /Host: Tuned.tuning: label: expected a text, got an integer");
}

TEST_F(RecordFields, AClassWideFieldIsTheSameThroughEveryInstance) {
    Tuned& other = runtime.createObject("Other").addComponent<Tuned>();
    Tuned::shared = 0;
    // Written through one component and read back below through the other, which works only if
    // both reach the same variable.
    EXPECT_EQ(field("shared").write(other, Json(7), NoObjects()), "");
    EXPECT_EQ(Tuned::shared, 7);
    EXPECT_EQ(field("shared").read(*tuned), Json(7));
    EXPECT_EQ(field("shared").write(*tuned, Json("7"), NoObjects()),
              "expected an integer, got a text");
    // The refused text "7" has left the earlier value in place.
    EXPECT_EQ(Tuned::shared, 7);
}

}  // namespace
}  // namespace engine::test

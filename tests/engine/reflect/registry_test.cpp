// The registry: fields read and written as JSON, operations by name, bases and callbacks,
// required fields and which of them a component leaves unset.

#include "engine/reflect/registry.h"

#include <limits>

#include "engine/core/builtin_types.h"
#include "engine/ui/ui_event.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

// Registers small component types and checks that their fields, operations and callbacks can be
// reached by name. The fixture puts a Fields component on a live object. Tests then send JSON
// through a field's entry in the registry and either read it back the same way or look at the C++
// member. A write answers with text: empty when the value was taken, otherwise the reason it was
// refused. MoreFields and Needs extend Fields to cover inherited lookup and required fields.
// Registering the same type again under its name returns the existing entry, so fixtures can
// repeat the registration.
enum class Mode : int8_t { Off = 0, On = 1 };

// The members cover the kinds of value that WriteCase exercises. Some start away from zero, such
// as count at 1 and numbers at [4], so a refused write that cleared them would be noticed.
class Fields : public Component {
  public:
    Mode mode = Mode::Off;
    Quat turn;
    int count = 1;
    float speed = 0.5f;
    double precise = 0.25;
    bool flag = false;
    std::string label = "start";
    Vec3 where{1, 2, 3};
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<int> numbers{4};
    std::vector<Ref<GameObject>> items;
    UIEvent onPoke;
    int added = 0;
    float lastFactor = 0;

    // Shown as the property "doubled" although only half is stored: writing 10 keeps 5, and
    // reading gives 10 again.
    [[nodiscard]] int doubled() const { return half * 2; }
    void setDoubled(int v) { half = v / 2; }

    // Adds to the total instead of replacing it, so a test that makes several calls must either
    // expect the sum or reset added between them.
    void Add(int n) { added += n; }
    void Factor(float f) { lastFactor = f; }
    // Shares its counter with Add, which lets one total show that both operations ran.
    void Bump() { ++added; }

  private:
    int half = 3;
};

// The order of these calls is the field order that allFields() reports, with count first.
// "doubled" is given as a getter and setter because half is private and its value is computed.
void describe(Type<Fields>& t) {
    t.field("count", &Fields::count)
        .field("speed", &Fields::speed)
        .field("precise", &Fields::precise)
        .field("flag", &Fields::flag)
        .field("label", &Fields::label)
        .field("where", &Fields::where)
        .field("target", &Fields::target)
        .field("recorder", &Fields::recorder)
        .field("numbers", &Fields::numbers)
        .field("items", &Fields::items)
        .field("onPoke", &Fields::onPoke)
        .property("doubled", &Fields::doubled, &Fields::setDoubled)
        .field("mode", &Fields::mode)
        .field("turn", &Fields::turn)
        .operation("Add", &Fields::Add)
        .operation("Factor", &Fields::Factor)
        .operation("Bump", &Fields::Bump);
}

class MoreFields final : public Fields {
  public:
    int extra = 0;
    void Extra() { ++extra; }
};

// base<Fields>() is what lets a lookup on MoreFields reach count or Add; only extra and Extra are
// registered here. The inherited fields come before extra in allFields().
void describe(Type<MoreFields>& t) {
    t.base<Fields>().field("extra", &MoreFields::extra).operation("Extra", &MoreFields::Extra);
}

// Two fields a scene must set, beside the base type's optional ones.
class Needs final : public Fields {
  public:
    Ref<GameObject> panel;
    Ref<Recorder> speaker;
    // Same type as panel but registered without kRequired, so it shows that being a reference
    // doesn't make a field required.
    Ref<GameObject> spare;
};

// The registration order is panel, spare, speaker, which differs from the order of the members.
// Names of unset required fields are expected in registration order, with spare skipped.
void describe(Type<Needs>& t) {
    t.base<Fields>()
        .field("panel", &Needs::panel, kRequired)
        .field("spare", &Needs::spare)
        .field("speaker", &Needs::speaker, kRequired);
}

// Finds objects of the runtime's active scene.
class ActiveSceneResolver final : public RefResolver {
  public:
    // Keeps a reference, so the runtime must outlive the resolver. The tests pass a temporary to
    // one write at a time.
    explicit ActiveSceneResolver(Runtime& runtime) : runtime_(runtime) {}
    // Asks for the active scene on each call, so it follows a change of scene. There must be an
    // active scene, as the result is dereferenced unchecked.
    GameObject* findObject(std::string_view path) const override {
        return runtime_.activeScene()->find(path);
    }

  private:
    Runtime& runtime_;
};

class Reflection : public RuntimeTest {
  protected:
    // Host carries both a Recorder and a Fields, so references and calls aimed at it can succeed.
    // Bare gets neither, which gives the recorder field an object that exists but lacks the
    // component it needs.
    Reflection() {
        registerType<Fields>("Fields");
        registerType<MoreFields>("MoreFields");
        host = &runtime.createObject("Host");
        host->addComponent<Recorder>();
        fields = &host->addComponent<Fields>();
        runtime.createObject("Bare");
    }

    // Dereferenced without a check, which holds because the constructor has registered "Fields" by
    // then.
    [[nodiscard]] const TypeInfo& info() const { return *registry().find("Fields"); }
    // Returns the registry's answer unchanged, empty on success. The field name must exist:
    // field() gives null for an unknown one, and that would be dereferenced here.
    std::string write(std::string_view field, const Json& value) {
        return info().field(field)->write(*fields, value, ActiveSceneResolver(runtime));
    }
    [[nodiscard]] Json read(std::string_view field) const {
        return info().field(field)->read(*fields);
    }

    // Both pointers are set once in the constructor and refer to objects created through the
    // runtime; the fixture doesn't delete them.
    GameObject* host = nullptr;
    Fields* fields = nullptr;
};

struct WriteCase {
    const char* field;
    const char* json;
    const char* error;  // empty: accepted
    // Parsed before it is compared, so spacing doesn't matter. Left empty in refused cases, where
    // the earlier value is expected instead.
    const char* readBack;
};

class FieldWrite : public Reflection, public ::testing::WithParamInterface<WriteCase> {};

// A refused write must change nothing, not even partly. For numbers, [1, "x"] fails at index 1
// after a good item 0, and the field must still read [4].
TEST_P(FieldWrite, AcceptsItsKindAndRefusesOthersWithAReasonLeavingTheValue) {
    const WriteCase& c = GetParam();
    // Has to be read before the write, as it is the only record of the value that a refusal must
    // leave.
    const Json before = read(c.field);
    EXPECT_EQ(write(c.field, Json::parse(c.json)), c.error);
    if (std::string(c.error).empty())
        EXPECT_EQ(read(c.field), Json::parse(c.readBack));
    else
        EXPECT_EQ(read(c.field), before);
}

// The large integers catch a range check made after narrowing: 4294967296 cut to 32 bits would be
// 0, and 18446744073709551615 would be -1, both valid ints. 1e20 is refused for its kind, since
// JSON reads it as a number and not an integer. A rotation is scaled to length one, so [0, -3, 0,
// 0] becomes [0, -1, 0, 0], and a zero one has no direction to keep. A call in onPoke that names
// no component is read back with the one that has the operation, here Fields.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldWrite,
    ::testing::Values(
        WriteCase{"count", "7", "", "7"}, WriteCase{"count", "-7", "", "-7"},
        WriteCase{"count", "2.5", "expected an integer, got a number", ""},
        WriteCase{"count", "\"7\"", "expected an integer, got a text", ""},
        WriteCase{"count", "true", "expected an integer, got a boolean", ""},
        WriteCase{"count", "2147483647", "", "2147483647"},
        WriteCase{"count", "-2147483648", "", "-2147483648"},
        WriteCase{"count", "2147483648",
                  "expected an integer from -2147483648 to 2147483647, got 2147483648", ""},
        WriteCase{"count", "4294967296",
                  "expected an integer from -2147483648 to 2147483647, got 4294967296", ""},
        WriteCase{"count", "-2147483649",
                  "expected an integer from -2147483648 to 2147483647, got -2147483649", ""},
        WriteCase{"count", "9223372036854775808",
                  "expected an integer from -2147483648 to 2147483647, got 9223372036854775808",
                  ""},
        WriteCase{"count", "18446744073709551615",
                  "expected an integer from -2147483648 to 2147483647, got 18446744073709551615",
                  ""},
        WriteCase{"count", "-9223372036854775808",
                  "expected an integer from -2147483648 to 2147483647, got -9223372036854775808",
                  ""},
        WriteCase{"count", "1e20", "expected an integer, got a number", ""},
        WriteCase{"speed", "2", "", "2.0"}, WriteCase{"speed", "-1.5", "", "-1.5"},
        WriteCase{"speed", "1e300", "number 1e+300 is out of range", ""},
        WriteCase{"speed", "null", "expected a number, got null", ""},
        WriteCase{"precise", "0.1", "", "0.1"}, WriteCase{"flag", "true", "", "true"},
        WriteCase{"flag", "1", "expected a boolean, got an integer", ""},
        WriteCase{"label", "\"hi\"", "", "\"hi\""},
        WriteCase{"label", "3", "expected a text, got an integer", ""},
        WriteCase{"where", "[4, 5.5, -6]", "", "[4.0, 5.5, -6.0]"},
        WriteCase{"where", "[1, 2]", "expected a vector [x, y, z], got a list", ""},
        WriteCase{"where", "[1, \"a\", 3]", "expected a vector [x, y, z], got a list", ""},
        WriteCase{"where", "[1e39, 0, 0]", "[0]: number 1e+39 is out of range", ""},
        WriteCase{"where", "[0, 0, -3.5e38]", "[2]: number -3.5e+38 is out of range", ""},
        WriteCase{"target", "\"/Host\"", "", "\"/Host\""}, WriteCase{"target", "null", "", "null"},
        WriteCase{"target", "\"/Missing\"", "no object at /Missing", ""},
        WriteCase{"target", "5", "expected a reference to an object, got an integer", ""},
        WriteCase{"recorder", "\"/Host\"", "", "\"/Host\""},
        WriteCase{"recorder", "\"/Bare\"", "object /Bare has no Recorder", ""},
        WriteCase{"numbers", "[1, 2, 3]", "", "[1, 2, 3]"}, WriteCase{"numbers", "[]", "", "[]"},
        WriteCase{"numbers", "[1, \"x\"]", "[1]: expected an integer, got a text", ""},
        WriteCase{"numbers", "3", "expected a list, each item an integer, got an integer", ""},
        WriteCase{"items", "[\"/Host\", \"/Bare\"]", "", "[\"/Host\", \"/Bare\"]"},
        WriteCase{"items", "[\"/Host\", \"/Missing\"]", "[1]: no object at /Missing", ""},
        WriteCase{"onPoke", "[{\"target\": \"/Host\", \"call\": \"Add\", \"arg\": 2}]", "",
                  "[{\"target\": \"/Host\", \"component\": \"Fields\", \"call\": \"Add\", "
                  "\"arg\": 2.0}]"},
        WriteCase{"onPoke", "[{\"target\": \"/Host\", \"call\": \"Nope\"}]",
                  "[0]: no component of /Host has an operation \"Nope\"", ""},
        WriteCase{"onPoke", "[{\"target\": \"/Host\", \"call\": \"Add\", \"arg\": 1.5}]",
                  "[0]: \"arg\": expected an integer, got a number", ""},
        WriteCase{"onPoke", "[{\"target\": \"/Host\", \"call\": \"Bump\", \"arg\": 1}]",
                  "[0]: \"Bump\" takes no argument", ""},
        WriteCase{"onPoke",
                  "[{\"target\": \"/Host\", \"call\": \"Ping\", \"component\": \"Quiet\"}]",
                  "[0]: object /Host has no Quiet", ""},
        WriteCase{"onPoke", "{\"target\": \"/Host\"}", "expected a list of calls, got an object",
                  ""},
        WriteCase{"mode", "1", "", "1"},
        // A value the enumeration does not name is kept; one beyond its type is not.
        WriteCase{"mode", "7", "", "7"}, WriteCase{"mode", "-128", "", "-128"},
        WriteCase{"mode", "128", "expected an integer from -128 to 127, got 128", ""},
        WriteCase{"mode", "1.5", "expected an integer from -128 to 127, got a number", ""},
        WriteCase{"turn", "[0, 0, 0, 2]", "", "[0.0, 0.0, 0.0, 1.0]"},
        WriteCase{"turn", "[0, -3, 0, 0]", "", "[0.0, -1.0, 0.0, 0.0]"},
        WriteCase{"turn", "[0, 0, 0, 0]", "a rotation cannot be [0, 0, 0, 0]", ""},
        WriteCase{"turn", "[0, 0, 1]", "expected a rotation [x, y, z, w], got a list", ""},
        WriteCase{"turn", "[0, 0, 0, 1e39]", "[3]: number 1e+39 is out of range", ""},
        WriteCase{"doubled", "10", "", "10"},
        WriteCase{"doubled", "\"10\"", "expected an integer, got a text", ""}),
    [](const auto& info) {
        // Test names within a suite must be unique and a field appears in many cases, so the index
        // is added, as in count_0 and count_1.
        std::string name = std::string(info.param.field) + "_" + std::to_string(info.index);
        return name;
    });

// kindName is the phrase that follows "expected" in refusals, so a change to it changes those
// messages too. For a list, isReference describes the items: items is both a list and a reference,
// numbers only a list.
TEST_F(Reflection, FieldsKnowTheirKindForMessages) {
    EXPECT_EQ(info().field("count")->kindName, "an integer");
    EXPECT_EQ(info().field("recorder")->kindName, "a reference to a Recorder");
    EXPECT_TRUE(info().field("items")->isList);
    EXPECT_TRUE(info().field("items")->isReference);
    EXPECT_FALSE(info().field("numbers")->isReference);
    EXPECT_EQ(info().field("nope"), nullptr);
}

TEST_F(Reflection, ReferenceFieldsNameTheObjectTheyHold) {
    ASSERT_EQ(write("target", "/Bare"), "");
    ASSERT_EQ(write("items", Json::array({"/Host", "/Bare"})), "");
    // A single reference is asked for with no index, a list with the position of the item.
    EXPECT_EQ(info().field("target")->referenced(*fields, std::nullopt), fields->target.get());
    EXPECT_EQ(info().field("items")->referenced(*fields, 0), host);
    // Two items were written, so index 2 is just past the end and gives null instead of reading
    // out of bounds.
    EXPECT_EQ(info().field("items")->referenced(*fields, 2), nullptr);
    // A field that holds no reference answers null as well, so callers needn't check the kind
    // first.
    EXPECT_EQ(info().field("count")->referenced(*fields, std::nullopt), nullptr);

    // A frame is run so that the destroy has been carried out before the read. The field then
    // reads as null and not as the path the object used to have.
    runtime.destroy(*fields->target.get());
    frames(1);
    EXPECT_EQ(read("target"), Json(nullptr));
}

TEST_F(Reflection, OperationsAreCalledByNameWithTheirArgument) {
    const OperationInfo* add = info().operation("Add");
    const OperationInfo* factor = info().operation("Factor");
    const OperationInfo* bump = info().operation("Bump");
    // Stops the test here if a lookup failed, since all three pointers are dereferenced below.
    ASSERT_TRUE(add && factor && bump);
    // The argument kind matches the parameter of the registered method: int, float or none.
    EXPECT_EQ(add->arg, ArgKind::Int);
    EXPECT_EQ(factor->arg, ArgKind::Float);
    EXPECT_EQ(bump->arg, ArgKind::None);
    add->call(*fields, 3);
    // Bump has no parameter, so 99 must be dropped. The total of 4 below is 3 from Add plus 1 from
    // Bump.
    bump->call(*fields, 99);
    factor->call(*fields, 0.75);
    EXPECT_EQ(fields->added, 4);
    EXPECT_FLOAT_EQ(fields->lastFactor, 0.75f);
    EXPECT_EQ(info().operation("add"), nullptr);  // names are exact
}

// A slider's value reaches a whole-number operation as a double of any size; it arrives cut
// toward zero and held to int's range, never as an undefined conversion.
TEST_F(Reflection, WholeNumberOperationsHoldTheirArgumentToIntsRange) {
    const OperationInfo* add = info().operation("Add");
    ASSERT_NE(add, nullptr);
    // Cutting is toward zero on both sides, so -2.9 gives -2 and not -3. Infinity is held to the
    // limit like any large value, while NaN, which has no nearest int, becomes 0.
    const struct {
        double given;
        int received;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Add accumulates, so without this reset each case would be compared with a running sum:
        // the second would give 2 - 2 = 0 instead of -2.
        fields->added = 0;
        add->call(*fields, c.given);
        EXPECT_EQ(fields->added, c.received);
    }
}

TEST_F(Reflection, LookupsFallBackToTheBaseType) {
    const TypeInfo& more = *registry().find("MoreFields");
    // The relation runs one way: a MoreFields is a Fields, but not the reverse.
    EXPECT_TRUE(more.isA(info()));
    EXPECT_FALSE(info().isA(more));
    EXPECT_NE(more.field("count"), nullptr);
    EXPECT_NE(more.field("extra"), nullptr);
    EXPECT_EQ(info().field("extra"), nullptr);
    EXPECT_NE(more.operation("Add"), nullptr);
    // Fields of the base come first, then the type's own, which is why count is at the front and
    // extra at the back.
    std::vector<const FieldInfo*> all = more.allFields();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()->name, "count");
    EXPECT_EQ(all.back()->name, "extra");

    MoreFields& m = runtime.createObject("M").addComponent<MoreFields>();
    // The operation was registered for Fields but is called on a MoreFields, so the inherited
    // entry must work on the derived object.
    more.operation("Add")->call(m, 2);
    EXPECT_EQ(m.added, 2);
    // m is a Fields too, yet the component made earlier on Host is the one expected.
    EXPECT_EQ(runtime.findObjectOfType<Fields>(), fields);
    // Asking for the base type's entry finds a component of the derived type.
    EXPECT_EQ(m.gameObject().getComponent(info()), &m);
    EXPECT_NE(registry().find("Sidecar")->sequence("Walk"), nullptr);
}

// A reference to an object destroyed since still counts as set: the scene named one.
TEST_F(Reflection, RequiredFieldsLeftUnsetAreNamedInFieldOrder) {
    // The fixture doesn't register Needs, so it happens here, before the component is added.
    const TypeInfo& needs = registerType<Needs>("Needs");
    EXPECT_TRUE(needs.field("panel")->required);
    EXPECT_FALSE(needs.field("spare")->required);
    EXPECT_FALSE(needs.field("count")->required);
    Needs& n = runtime.createObject("N").addComponent<Needs>();
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(needs.unsetRequiredFields(n), (Names{"panel", "speaker"}));

    GameObject& bare = *runtime.activeScene()->find("/Bare");
    ASSERT_EQ(needs.field("panel")->write(n, "/Bare", ActiveSceneResolver(runtime)), "");
    // Sets the optional reference to show that it has no effect on the list.
    n.spare = Ref<GameObject>(&bare);
    EXPECT_EQ(needs.unsetRequiredFields(n), (Names{"speaker"}));
    runtime.destroy(bare);
    frames(1);
    // panel now points at a destroyed object and would read as null, so the check can't be based
    // on what the field reads as.
    EXPECT_EQ(needs.unsetRequiredFields(n), (Names{"speaker"}));

    n.speaker = Ref<Recorder>(host->getComponent<Recorder>());
    EXPECT_TRUE(needs.unsetRequiredFields(n).empty());
    // A type with no required fields gives an empty list, even though its target was never set.
    EXPECT_TRUE(info().unsetRequiredFields(*fields).empty());
}

TEST_F(Reflection, TypesAreFoundByNameAndByCppType) {
    // Compares pointers: both lookups must lead to the same entry, not to equal copies.
    EXPECT_EQ(registry().find("Fields"), registry().find(typeid(Fields)));
    EXPECT_EQ(registry().find("Nope"), nullptr);
    EXPECT_EQ(registry().find(typeid(int)), nullptr);
    // Repeating a registration with the same type and name is allowed and returns the entry that
    // is already there.
    EXPECT_EQ(&registerType<Fields>("Fields"), &info());
    EXPECT_EQ(fields->type().name, "Fields");
    EXPECT_NE(registry().find("Transform"), nullptr);
    EXPECT_NE(registry().find("Button"), nullptr);
}

// There is no fixture, so the test types are registered by hand to make the name "Recorder" taken.
// EXPECT_DEATH runs its statement in a child process, so the stop doesn't end the test run.
TEST(RegistryDeathTest, ASecondTypeUnderATakenNameStopsWithItsName) {
    registerTestTypes();
    class Impostor final : public Component {};
    EXPECT_DEATH(registerType<Impostor>("Recorder"), "\"Recorder\" is already registered");
}

struct CallbackCase {
    const char* type;
    // A mask of callback flags, compared as a whole: a flag too many fails just as a missing one
    // does.
    uint8_t bits;
};

class CallbackDetection : public ::testing::TestWithParam<CallbackCase> {};

// No runtime is created here, so the built-in types, the test types and Fields are registered
// before the lookup.
TEST_P(CallbackDetection, ListsOnlyThePerFrameCallbacksTheTypeOverrides) {
    registerBuiltinTypes();
    registerTestTypes();
    registerType<Fields>("Fields");
    const TypeInfo* type = registry().find(GetParam().type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->callbacks, GetParam().bits);
}

// The zero rows matter as much as the others: a type that overrides none of these callbacks must
// not be listed for any.
INSTANTIATE_TEST_SUITE_P(
    Types, CallbackDetection,
    ::testing::Values(CallbackCase{"Recorder", kUpdate | kLateUpdate | kFixedUpdate},
                      CallbackCase{"Sidecar", kUpdate | kLateUpdate | kFixedUpdate},
                      CallbackCase{"Quiet", 0}, CallbackCase{"LateOnly", kLateUpdate},
                      CallbackCase{"Fields", 0}, CallbackCase{"Transform", 0},
                      CallbackCase{"Button", 0}),
    [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace engine::test

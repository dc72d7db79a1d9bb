// Animator parameters as the game sets and reads them, their scene-file form, and the
// placement goals that onAnimatorIK writes.

#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/scene/scene_file.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

using enum AnimatorParameterType;

class AnimatorTest : public RuntimeTest {
  protected:
    // The reference member is bound here to a component on an object made in the base class's
    // runtime, which is already built at this point.
    AnimatorTest() : animator(runtime.createObject("Door").addComponent<Animator>()) {
        // One parameter of each kind, all at rest, so that both right and mismatched accesses can
        // be tried by name.
        animator.addParameter("OpenDoor", AnimatorParameter::makeBool(false));
        animator.addParameter("Speed", AnimatorParameter::makeFloat(0));
        animator.addParameter("Count", AnimatorParameter::makeInt(0));
        animator.addParameter("Jump", AnimatorParameter::makeTrigger());
        // Drops whatever was logged during the setup, so warnings() reports only what the test
        // itself causes.
        log().clearCapture();
    }

    // Picks the warnings out of the captured log in the order they were written; lines of other
    // levels are passed over.
    [[nodiscard]] static std::vector<std::string> warnings() {
        std::vector<std::string> found;
        for (const LogLine& line : log().lines())
            if (line.level == LogLevel::Warning) found.push_back(line.text);
        return found;
    }

    Animator& animator;
};

// One action on the animator with the single change and the single warning it may cause.
struct ParameterCase {
    const char* name;
    std::function<void(Animator&)> act;
    // The parameter that changes and its value afterwards; nullptr when none may change.
    const char* changed;
    // Read only when `changed` is set; the refusal cases leave it as {}.
    AnimatorParameter after;
    const char* warning;  // the one warning expected, or nullptr
};

class ParameterAccess : public AnimatorTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(ParameterAccess, ChangesOnlyTheNamedParameterOfTheRightKind) {
    const ParameterCase& c = GetParam();
    // A copy from before the action, to which only the expected change is applied.
    AnimatorParameters expected = animator.parameters();
    // `at` throws for a name that is not declared, so a mistyped case fails and does not quietly
    // add a parameter.
    if (c.changed) expected.byName.at(c.changed) = c.after;

    c.act(animator);

    // Comparing the whole map also catches a value written to another parameter and a parameter
    // created by a refused setter.
    EXPECT_EQ(animator.parameters().byName, expected.byName);
    if (c.warning)
        EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
    else
        EXPECT_TRUE(warnings().empty());
}

// The first five cases each change one value without a warning. The other seven are refused with
// exactly one: three for names that are not declared, one of them differing only in case, and four
// for a setter of the wrong kind. IntegerIntoFloat shows that even a whole number is not
// converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterAccess,
    ::testing::Values(ParameterCase{"SetBool", [](Animator& a) { a.setBool("OpenDoor", true); },
                                    "OpenDoor", AnimatorParameter::makeBool(true), nullptr},
                      ParameterCase{"SetFloat", [](Animator& a) { a.setFloat("Speed", 2.5f); },
                                    "Speed", AnimatorParameter::makeFloat(2.5f), nullptr},
                      ParameterCase{"SetInteger", [](Animator& a) { a.setInteger("Count", -3); },
                                    "Count", AnimatorParameter::makeInt(-3), nullptr},
                      ParameterCase{"SetTrigger", [](Animator& a) { a.setTrigger("Jump"); }, "Jump",
                                    AnimatorParameter::makeTrigger(true), nullptr},
                      ParameterCase{"ResetTrigger",
                                    [](Animator& a) {
                                        // The trigger is raised first, because a reset that did
                                        // nothing would pass on one already down.
                                        a.setTrigger("Jump");
                                        a.resetTrigger("Jump");
                                    },
                                    "Jump", AnimatorParameter::makeTrigger(false), nullptr},
                      ParameterCase{"Undeclared",
                                    [](Animator& a) { a.setBool("IsWalking", true); },
                                    nullptr,
                                    {},
                                    "Parameter 'IsWalking' does not exist."},
                      ParameterCase{"UndeclaredTrigger",
                                    [](Animator& a) { a.setTrigger("Open"); },
                                    nullptr,
                                    {},
                                    "Parameter 'Open' does not exist."},
                      ParameterCase{"NamesAreCaseSensitive",
                                    [](Animator& a) { a.setBool("opendoor", true); },
                                    nullptr,
                                    {},
                                    "Parameter 'opendoor' does not exist."},
                      ParameterCase{"FloatIntoBool",
                                    [](Animator& a) { a.setFloat("OpenDoor", 1); },
                                    nullptr,
                                    {},
                                    "Parameter 'OpenDoor' is a bool, not a float."},
                      ParameterCase{"BoolIntoTrigger",
                                    [](Animator& a) { a.setBool("Jump", true); },
                                    nullptr,
                                    {},
                                    "Parameter 'Jump' is a trigger, not a bool."},
                      ParameterCase{"TriggerOnBool",
                                    [](Animator& a) { a.setTrigger("OpenDoor"); },
                                    nullptr,
                                    {},
                                    "Parameter 'OpenDoor' is a bool, not a trigger."},
                      ParameterCase{"IntegerIntoFloat",
                                    [](Animator& a) { a.setInteger("Speed", 1); },
                                    nullptr,
                                    {},
                                    "Parameter 'Speed' is a float, not an integer."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ReadsGiveTheValueAndWarnForAnUndeclaredName) {
    animator.setBool("OpenDoor", true);
    animator.setFloat("Speed", 1.5f);
    animator.setInteger("Count", 4);
    animator.setTrigger("Jump");
    EXPECT_TRUE(animator.getBool("OpenDoor"));
    EXPECT_EQ(animator.getFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.getInteger("Count"), 4);
    // Reading is looser than writing: getBool also reads a trigger, while setBool on one is
    // refused, as BoolIntoTrigger shows.
    EXPECT_TRUE(animator.getBool("Jump"));
    EXPECT_TRUE(warnings().empty());

    // A read of a name that is not declared still returns a value, false or 0, and leaves one
    // warning.
    EXPECT_FALSE(animator.getBool("FadeIn"));
    EXPECT_EQ(animator.getFloat("Missing"), 0.0f);
    // Exactly these two, in the order of the reads: the four reads of declared names before them
    // added none.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Parameter 'FadeIn' does not exist.",
                                                    "Parameter 'Missing' does not exist."}));
    EXPECT_FALSE(animator.hasParameter("FadeIn"));
    EXPECT_EQ(animator.findParameter("FadeIn"), nullptr);
    // Has to hold before the next line follows the pointer.
    ASSERT_NE(animator.findParameter("Count"), nullptr);
    EXPECT_EQ(animator.findParameter("Count")->intValue, 4);
}

// Deactivating and reactivating the object must not put parameters back to their declared values;
// OpenDoor was declared false and has to stay true.
TEST_F(AnimatorTest, ParametersKeepTheirValuesAcrossDeactivation) {
    animator.setBool("OpenDoor", true);
    animator.gameObject().setActive(false);
    animator.gameObject().setActive(true);
    EXPECT_TRUE(animator.getBool("OpenDoor"));
}

// A weight as passed to a setter and as it must read back.
struct WeightCase {
    float given, stored;
};

class IKWeights : public AnimatorTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(IKWeights, AreClampedToZeroToOne) {
    const WeightCase& c = GetParam();
    // The same value goes through all three weight setters, since each of them has to clamp on its
    // own account.
    animator.setIKPositionWeight(AvatarIKGoal::RightHand, c.given);
    animator.setIKRotationWeight(AvatarIKGoal::RightHand, c.given);
    animator.setLookAtWeight(c.given);
    EXPECT_EQ(animator.ikGoal(AvatarIKGoal::RightHand).positionWeight, c.stored);
    EXPECT_EQ(animator.ikGoal(AvatarIKGoal::RightHand).rotationWeight, c.stored);
    EXPECT_EQ(animator.lookAtWeight(), c.stored);
}

// Values outside the range go to the nearer end, -1 to 0 and 3 to 1, and both ends are kept as
// they are. NaN compares false with every number, so a clamp made of plain comparisons could let
// it through; it has to become 0.
INSTANTIATE_TEST_SUITE_P(Cases, IKWeights,
                         ::testing::Values(WeightCase{-1, 0}, WeightCase{0, 0},
                                           WeightCase{0.25f, 0.25f}, WeightCase{1, 1},
                                           WeightCase{3, 1}, WeightCase{std::nanf(""), 0}));

TEST_F(AnimatorTest, EachGoalKeepsWhatWasWrittenForItAlone) {
    // A turn about y gives the rotation a y part other than 0, so an unwritten rotation cannot
    // pass the comparison below.
    const Quat turned = fromEuler({0, 90, 0});
    animator.setIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
    animator.setIKRotation(AvatarIKGoal::LeftHand, turned);
    animator.setIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    animator.setIKRotationWeight(AvatarIKGoal::LeftHand, 1);
    // The other hand's weights going to 0 leave the left hand as it was.
    animator.setIKPositionWeight(AvatarIKGoal::RightHand, 0);
    // The right hand is written after the left, so storage shared between goals would show up as
    // lost left-hand weights.
    animator.setIKRotationWeight(AvatarIKGoal::RightHand, 0);

    const IKGoal& left = animator.ikGoal(AvatarIKGoal::LeftHand);
    EXPECT_EQ(left.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(left.rotation.y, turned.y);
    EXPECT_EQ(left.positionWeight, 1);
    EXPECT_EQ(left.rotationWeight, 1);
    const IKGoal& right = animator.ikGoal(AvatarIKGoal::RightHand);
    // The right hand was given weights only; its position is still the default.
    EXPECT_EQ(right.position, Vec3{});
    EXPECT_EQ(right.positionWeight, 0);
    // This goal was never written at all and reads as having no pull.
    EXPECT_EQ(animator.ikGoal(AvatarIKGoal::LeftFoot).positionWeight, 0);
}

// ---------------------------------------------------------------------------------------
// The scene-file form.

class AnimatorSceneText : public RuntimeTest {
  protected:
    // Puts the text straight into a one-object scene, so it has to be complete JSON of its own.
    // The scene is returned without being installed, and a refusal comes back in the result's
    // error.
    SceneFileResult parseWith(const std::string& parameters) {
        return parseSceneText(runtime,
                              R"({"objects": [{"name": "Door", "components": [)"
                              R"({"type": "Animator", "parameters": )" +
                                  parameters + "}]}]}",
                              "doors.json", "Doors");
    }
};

TEST_F(AnimatorSceneText, DeclaresEachKindWithItsInitialValue) {
    // Covers the short and long spellings: a bare true or false is a bool, the word "trigger" is a
    // trigger that is down, and {"trigger": true} is one already raised. Numbers must name their
    // kind.
    SceneFileResult result = parseWith(R"({"OpenDoor": false, "FadeIn": true,
        "Speed": {"float": 0.5}, "Count": {"int": 2}, "Jump": "trigger", "Hit": {"trigger": true}})");
    // Checked before the scene is used; on failure the parser's own message is printed.
    ASSERT_TRUE(result.scene) << result.error;
    // The scene is moved into the runtime, so from here on it is reached through activeScene() and
    // no longer through `result`.
    runtime.installScene(std::move(result.scene));
    Animator* a = runtime.activeScene()->find("/Door")->getComponent<Animator>();
    ASSERT_NE(a, nullptr);

    using P = AnimatorParameter;
    // Has the comparator std::less<> spelled out because two maps can be compared only when their
    // types match.
    const std::map<std::string, P, std::less<>> expected{
        {"OpenDoor", P::makeBool(false)}, {"FadeIn", P::makeBool(true)},
        {"Speed", P::makeFloat(0.5f)},    {"Count", P::makeInt(2)},
        {"Jump", P::makeTrigger(false)},  {"Hit", P::makeTrigger(true)}};
    EXPECT_EQ(a->parameters().byName, expected);

    // What the registry reads back is what a scene file may say.
    a->setBool("OpenDoor", true);
    // The reader gives current values and not the declared ones: OpenDoor was false in the file,
    // was set to true since, and must be written as true.
    const Json written = registry().find("Animator")->field("parameters")->read(*a);
    EXPECT_EQ(written["OpenDoor"], Json(true));
    // 0.5 has an exact binary form, so the float compares equal to the double in the expected
    // JSON.
    EXPECT_EQ(written["Speed"], Json({{"float", 0.5}}));
    // Jump was declared by the short word but reads back in the long form, which can also carry
    // whether it is raised.
    EXPECT_EQ(written["Jump"], Json({{"trigger", false}}));
    // Feeds the written form back in; it has to be accepted as a declaration without any editing.
    SceneFileResult again = parseWith(written.dump());
    ASSERT_TRUE(again.scene) << again.error;
}

TEST_F(AnimatorSceneText, AnAnimatorWithoutParametersDeclaresNone) {
    // Spelled out here because parseWith puts a "parameters" key into every scene, and this case
    // is about leaving the key out.
    SceneFileResult result = parseSceneText(
        runtime, R"({"objects": [{"name": "Figure", "components": [{"type": "Animator"}]}]})",
        "figure.json", "Figure");
    ASSERT_TRUE(result.scene) << result.error;
    EXPECT_TRUE(
        result.scene->find("/Figure")->getComponent<Animator>()->parameters().byName.empty());
}

// A parameters value that must be refused, with the reason to be given.
struct BadParameters {
    const char* name;
    const char* parameters;
    // Only the end of the message; the test puts the file, object and field in front.
    const char* error;
};

class AnimatorBadSceneText : public AnimatorSceneText,
                             public ::testing::WithParamInterface<BadParameters> {};

TEST_P(AnimatorBadSceneText, IsRefusedWithTheFileObjectFieldAndReason) {
    SceneFileResult result = parseWith(GetParam().parameters);
    // A single bad parameter refuses the whole file: no partly built scene comes back.
    EXPECT_EQ(result.scene, nullptr);
    // The full message runs from the outside in: file, object path, component and field, then the
    // reason. For PlainNumber it starts with doors.json: /Door: Animator.parameters: "Speed": a
    // plain number.
    EXPECT_EQ(result.error,
              std::string("doors.json: /Door: Animator.parameters: ") + GetParam().error);
}

// A plain 0 could be a float or an int, so it is refused with both spellings offered. 1.5 as an
// int is refused and not cut to 1. One unknown key is named in the message, while an object with
// two keys, even two valid ones, gets the general list of forms and "got an object".
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadSceneText,
    ::testing::Values(
        BadParameters{"PlainNumber", R"({"Speed": 0})",
                      R"("Speed": a plain number does not say which kind; write {"float": 0} )"
                      R"(or {"int": 0})"},
        BadParameters{"NotAnObject", R"(["OpenDoor"])",
                      R"(expected animator parameters {"Name": declaration}, got a list)"},
        BadParameters{"UnknownKind", R"({"Speed": {"double": 1}})",
                      R"("Speed": unknown parameter kind "double"; expected true, false, )"
                      R"({"float": 0.5}, {"int": 2} or "trigger")"},
        BadParameters{"FractionalInt", R"({"Count": {"int": 1.5}})",
                      R"("Count": int: expected an integer, got a number)"},
        BadParameters{"TextForFloat", R"({"Speed": {"float": "fast"}})",
                      R"("Speed": float: expected a number, got a text)"},
        BadParameters{"OtherText", R"({"Jump": "bool"})",
                      R"("Jump": expected true, false, {"float": 0.5}, {"int": 2} or )"
                      R"("trigger", got the text "bool")"},
        BadParameters{"TwoKinds", R"({"Speed": {"float": 1, "int": 1}})",
                      R"("Speed": expected true, false, {"float": 0.5}, {"int": 2} or )"
                      R"("trigger", got an object)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test

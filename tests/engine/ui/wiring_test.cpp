// Wiring that switches objects on and off beside its calls, as scene files write it, and the
// panel hook that raises wiring when its object is switched on.

#include "engine/scene/scene_file.h"
#include "engine/ui/activation_events.h"
#include "engine/ui/widgets.h"

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// A button and the objects its wiring may reach: a recording listener and a panel that records
// its own switching.
class Wiring : public RuntimeTest {
  protected:
    // Installs the scene with `onClick` as the button's wiring.
    void load(const std::string& onClick) {
        SceneFileResult result = parse(onClick);
        ASSERT_TRUE(result.scene) << result.error;
        // The scene is moved into the runtime, so from here on objects are reached through at(),
        // which searches the active scene.
        runtime.installScene(std::move(result.scene));
        button = at("/Canvas/Button")->getComponent<Button>();
        ASSERT_NE(button, nullptr);
        // Drops what the Recorders logged while the scene was being installed, so a test's list
        // starts with its own press.
        events.clear();
    }
    // `onClick` is spliced into the scene text as it stands, so it must be a complete JSON value.
    // This only parses and installs nothing, which lets a test examine a refused scene through
    // `result.error`. The Panel starts inactive, so its Recorder has not woken before a test
    // switches it on.
    SceneFileResult parse(const std::string& onClick) {
        return parseSceneText(runtime,
                              R"({"objects": [
            {"name": "Listener", "components": [{"type": "Recorder"}]},
            {"name": "Canvas", "children": [
                {"name": "Panel", "active": false, "components": [{"type": "Recorder"}]},
                {"name": "Button", "components": [{"type": "Button", "onClick": )" +
                                  onClick + "}]}]}]}",
                              "ui.json", "Ui");
    }
    // Returns null when nothing is at the path, which a test below relies on to confirm that an
    // object is gone.
    [[nodiscard]] GameObject* at(std::string_view path) const {
        return runtime.activeScene()->find(path);
    }
    // Reads the panel's own flag, the one a switch entry sets, and not whether its parents are
    // active too.
    [[nodiscard]] bool panelActive() const { return at("/Canvas/Panel")->activeSelf(); }

    Button* button = nullptr;
};

TEST_F(Wiring, SwitchesAnObjectOnAndOff) {
    load(R"([{"target": "/Canvas/Panel", "setActive": true}])");
    EXPECT_FALSE(panelActive());
    ASSERT_TRUE(button->press());
    EXPECT_TRUE(panelActive());
    // The panel was inactive at load, so its first activation brings awake and then onEnable.
    // Later activations would bring onEnable alone.
    EXPECT_EQ(events, (Events{"Panel.awake", "Panel.onEnable"}));
    ASSERT_TRUE(button->press());  // already on: no second onEnable
    EXPECT_EQ(events, (Events{"Panel.awake", "Panel.onEnable"}));

    // switchObject() builds in code what a "setActive": false entry gives in a scene file.
    // Assigning a new list drops the switch-on step, so the next press only turns the panel off.
    button->onClick.listeners = {EventListener::switchObject(*at("/Canvas/Panel"), false)};
    events.clear();
    ASSERT_TRUE(button->press());
    EXPECT_FALSE(panelActive());
    EXPECT_EQ(events, (Events{"Panel.onDisable"}));
}

TEST_F(Wiring, RunsSwitchesAndCallsInListOrder) {
    load(R"([{"target": "/Listener", "call": "Ping"},
             {"target": "/Canvas/Panel", "setActive": true},
             {"target": "/Listener", "call": "Count", "arg": 2},
             {"target": "/Canvas/Panel", "setActive": false},
             {"target": "/Listener", "call": "Pong"}])");
    bool onWhenCounted = false;
    // The hook samples the panel in the middle of the raise. By the end it is off again, so
    // checking afterwards could not show that the first switch had taken effect before Count was
    // called.
    hooks["Listener.Count"] = [&] { onWhenCounted = panelActive(); };
    ASSERT_TRUE(button->press());
    // The panel's own callbacks sit between the listener's calls, which shows that each switch is
    // carried out at its place in the list and not put off until the raise is over.
    EXPECT_EQ(events, (Events{"Listener.Ping", "Panel.awake", "Panel.onEnable", "Listener.Count",
                              "Panel.onDisable", "Listener.Pong"}));
    EXPECT_TRUE(onWhenCounted);
    EXPECT_FALSE(panelActive());
}

TEST_F(Wiring, AButtonCanSwitchOffThePanelItSitsOn) {
    // This test needs its own scene because the button must sit below the panel it closes. The
    // Listener also comes after the button that names it, so a target may be declared later in the
    // file than its wiring.
    SceneFileResult result = parseSceneText(runtime, R"({"objects": [
        {"name": "Panel", "children": [
            {"name": "Close", "components": [{"type": "Button", "onClick": [
                {"target": "/Panel", "setActive": false},
                {"target": "/Listener", "call": "Ping"}]}]}]},
        {"name": "Listener", "components": [{"type": "Recorder"}]}]})",
                                            "ui.json", "Ui");
    ASSERT_TRUE(result.scene) << result.error;
    runtime.installScene(std::move(result.scene));
    events.clear();
    Button* close = at("/Panel/Close")->getComponent<Button>();
    // The first step deactivates the button's own parent while the raise is running. The raise
    // must carry on from there, or the Ping wired after the switch would be lost.
    ASSERT_TRUE(close->press());
    EXPECT_FALSE(at("/Panel")->activeSelf());
    EXPECT_EQ(events, (Events{"Listener.Ping"})) << "the steps after the switch still run";
    // The Close object's own flag was not touched; it is the inactive parent that makes press()
    // refuse.
    EXPECT_FALSE(close->press()) << "a hidden button takes no tap";
}

TEST_F(Wiring, SkipsASwitchWhoseObjectIsGone) {
    load(R"([{"target": "/Canvas/Panel", "setActive": true},
             {"target": "/Listener", "call": "Ping"}])");
    runtime.destroy(*at("/Canvas/Panel"));
    // The frame lets the destruction finish. The lookup after it confirms that the panel is gone
    // before the button is pressed.
    frames(1);
    ASSERT_EQ(at("/Canvas/Panel"), nullptr);
    events.clear();
    ASSERT_TRUE(button->press());
    EXPECT_EQ(events, (Events{"Listener.Ping"}));
    // The dead entry stays in the list at index 0 and is written with a null target, so skipping
    // it during a raise does not remove it.
    EXPECT_EQ(Codec<UIEvent>::toJson(button->onClick)[0],
              Json({{"target", nullptr}, {"setActive", true}}));
}

TEST_F(Wiring, WritesBackWhatItReads) {
    // The entries name their "component", which other tests leave out, because the text read back
    // is compared key by key and has to include it.
    const Json wiring = Json::parse(R"([
        {"target": "/Listener", "component": "Recorder", "call": "Count", "arg": 4},
        {"target": "/Canvas/Panel", "setActive": true},
        {"target": "/Canvas/Panel", "setActive": false},
        {"target": "/Listener", "component": "Recorder", "call": "Ping"}])");
    load(wiring.dump());
    const Json written = registry().find("Button")->field("onClick")->read(*button);
    EXPECT_EQ(written, wiring);
    // Needed beside the equality above, because nlohmann/json treats 4 and 4.0 as equal and a
    // whole number turned into a fraction would pass unnoticed.
    EXPECT_TRUE(written[0]["arg"].is_number_integer()) << "a whole-number argument stays whole";
    // Feeding the written text back through the parser shows that it is valid input as well as
    // equal data.
    SceneFileResult again = parse(written.dump());
    ASSERT_TRUE(again.scene) << again.error;
}

// An operation that takes an object gets the one "argRef" names; one that takes a flag gets
// "arg" true or false.
TEST_F(Wiring, PassesAnObjectReferenceAndAFlag) {
    // Aim needs an object that carries a Recorder, which the Panel does. Both flag values are
    // passed, so an operation that ignored its argument would be caught.
    const Json wiring = Json::parse(R"([
        {"target": "/Listener", "component": "Recorder", "call": "Aim", "argRef": "/Canvas/Panel"},
        {"target": "/Listener", "component": "Recorder", "call": "Flag", "arg": false},
        {"target": "/Listener", "component": "Recorder", "call": "Flag", "arg": true}])");
    load(wiring.dump());
    ASSERT_TRUE(button->press());
    EXPECT_EQ(events, (Events{"Listener.Aim Panel", "Listener.Flag off", "Listener.Flag on"}));
    // Reading the field back must give "argRef" as a path again and the flags as true and false,
    // not as numbers.
    EXPECT_EQ(registry().find("Button")->field("onClick")->read(*button), wiring);

    // A step whose object argument has gone is skipped, like one whose target has.
    runtime.destroy(*at("/Canvas/Panel"));
    frames(1);
    events.clear();
    ASSERT_TRUE(button->press());
    // Aim's target, the Listener, is still alive; the step is dropped only because its argument is
    // gone. The two Flag steps after it run as before.
    EXPECT_EQ(events, (Events{"Listener.Flag off", "Listener.Flag on"}));
}

// `error` holds only the part that differs between cases, starting with the entry's index in the
// list. The test puts the file, object and field in front of it.
struct BadWiring {
    const char* name;
    const char* onClick;
    const char* error;
};

class WiringRefused : public Wiring, public ::testing::WithParamInterface<BadWiring> {};

TEST_P(WiringRefused, RefusesTheSceneWithTheReason) {
    // Uses parse() and not load(), since load() asserts that a scene was produced and here there
    // must be none.
    SceneFileResult result = parse(GetParam().onClick);
    EXPECT_EQ(result.scene, nullptr);
    // The message narrows down step by step: file name, object path, then type and field, followed
    // by the zero-based entry and the reason.
    EXPECT_EQ(result.error,
              std::string("ui.json: /Canvas/Button: Button.onClick: ") + GetParam().error);
}

// LaterEntry expects [1], so the index names the faulty entry and not just the list. The number
// cases sit at the edges: 2147483648 is one more than a 32-bit int can hold, 9223372036854775808
// is one more than a signed 64-bit integer can hold, and 1e300 is a valid double far beyond the
// range of a float. Each case name becomes part of a test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WiringRefused,
    ::testing::Values(
        BadWiring{"NoObject", R"([{"target": "/Canvas/Nothing", "setActive": true}])",
                  "[0]: no object at /Canvas/Nothing"},
        BadWiring{"NoTarget", R"([{"setActive": true}])",
                  "[0]: \"target\" must be the path of an object"},
        BadWiring{"TargetNotAPath", R"([{"target": 7, "setActive": true}])",
                  "[0]: \"target\" must be the path of an object"},
        BadWiring{"NotABool", R"([{"target": "/Canvas/Panel", "setActive": "yes"}])",
                  "[0]: \"setActive\": expected true or false, got a text"},
        BadWiring{"NumberForBool", R"([{"target": "/Canvas/Panel", "setActive": 1}])",
                  "[0]: \"setActive\": expected true or false, got an integer"},
        BadWiring{"WithACall", R"([{"target": "/Listener", "setActive": true, "call": "Ping"}])",
                  "[0]: \"setActive\" switches an object and takes no \"call\""},
        BadWiring{"WithAnArgument", R"([{"target": "/Canvas/Panel", "setActive": true, "arg": 1}])",
                  "[0]: \"setActive\" switches an object and takes no \"arg\""},
        BadWiring{"WithAComponent",
                  R"([{"target": "/Listener", "setActive": false, "component": "Recorder"}])",
                  "[0]: \"setActive\" switches an object and takes no \"component\""},
        BadWiring{"NeitherCallNorSwitch", R"([{"target": "/Canvas/Panel"}])",
                  "[0]: \"call\" must be the name of an operation (or \"setActive\" true or "
                  "false)"},
        BadWiring{"MisspeltKey", R"([{"target": "/Canvas/Panel", "setactive": true}])",
                  "[0]: unknown key \"setactive\""},
        BadWiring{"LaterEntry",
                  R"([{"target": "/Listener", "call": "Ping"},
                      {"target": "/Canvas/Panel", "setActive": null}])",
                  "[1]: \"setActive\": expected true or false, got null"},
        BadWiring{"WholeArgumentBeyondInt",
                  R"([{"target": "/Listener", "call": "Count", "arg": 9223372036854775808}])",
                  "[0]: \"arg\": expected an integer from -2147483648 to 2147483647, got "
                  "9223372036854775808"},
        BadWiring{"WholeArgumentJustBeyondInt",
                  R"([{"target": "/Listener", "call": "Count", "arg": 2147483648}])",
                  "[0]: \"arg\": expected an integer from -2147483648 to 2147483647, got "
                  "2147483648"},
        BadWiring{"FractionForWholeArgument",
                  R"([{"target": "/Listener", "call": "Count", "arg": 2.5}])",
                  "[0]: \"arg\": expected an integer, got a number"},
        BadWiring{"NumberArgumentBeyondFloat",
                  R"([{"target": "/Listener", "call": "Scale", "arg": 1e300}])",
                  "[0]: \"arg\": number 1e+300 is out of range"},
        BadWiring{"ObjectWithoutItsComponent",
                  R"([{"target": "/Listener", "call": "Aim", "argRef": "/Canvas"}])",
                  "[0]: \"argRef\": object /Canvas has no Recorder"},
        BadWiring{"NoObjectForTheReference",
                  R"([{"target": "/Listener", "call": "Aim", "argRef": "/Canvas/Nothing"}])",
                  "[0]: \"argRef\": no object at /Canvas/Nothing"},
        BadWiring{"ReferenceNotAPath", R"([{"target": "/Listener", "call": "Aim", "argRef": 3}])",
                  "[0]: \"argRef\" must be the path of an object"},
        BadWiring{"ObjectOperationWithoutReference", R"([{"target": "/Listener", "call": "Aim"}])",
                  "[0]: \"Aim\" takes an object: \"argRef\" must give its path"},
        BadWiring{"NumberForAnObject", R"([{"target": "/Listener", "call": "Aim", "arg": 1}])",
                  "[0]: \"Aim\" takes an object: give its path as \"argRef\", not \"arg\""},
        BadWiring{"ReferenceForANumber",
                  R"([{"target": "/Listener", "call": "Count", "argRef": "/Canvas/Panel"}])",
                  "[0]: \"Count\" takes no object; \"argRef\" is for operations that do"},
        BadWiring{"NumberForAFlag", R"([{"target": "/Listener", "call": "Flag", "arg": 1}])",
                  "[0]: \"arg\": expected true or false, got an integer"},
        BadWiring{"SwitchWithAReference",
                  R"([{"target": "/Canvas/Panel", "setActive": true, "argRef": "/Listener"}])",
                  "[0]: \"setActive\" switches an object and takes no \"argRef\""},
        BadWiring{"NotAnEntry", R"([true])",
                  "[0]: expected a call {\"target\", \"call\"} or a switch {\"target\", "
                  "\"setActive\"}, got a boolean"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hook on a panel: it closes another panel whenever its own object is switched on.
class ActivationHook : public RuntimeTest {
  protected:
    // The Objective starts active and the cover's wiring switches it off, so a test can tell
    // whether the hook has raised by looking at the Objective alone.
    void load(bool coverActive) {
        SceneFileResult result = parseSceneText(runtime,
                                                std::string(R"({"objects": [
            {"name": "Objective", "components": [{"type": "Recorder"}]},
            {"name": "Cover", "active": )") + (coverActive ? "true" : "false") +
                                                    R"(, "components": [
                {"type": "ActivationEvents", "onEnabled": [
                    {"target": "/Objective", "setActive": false}]}]}]})",
                                                "ui.json", "Ui");
        ASSERT_TRUE(result.scene) << result.error;
        // With an active cover the hook raises during this call, so the Objective is already off
        // when load() returns.
        runtime.installScene(std::move(result.scene));
    }
    // Dereferences the lookup at once, so the path must exist. That holds for these tests, which
    // destroy nothing.
    [[nodiscard]] GameObject& at(std::string_view path) const {
        return *runtime.activeScene()->find(path);
    }
};

TEST_F(ActivationHook, RaisesEachTimeItsObjectIsSwitchedOn) {
    load(false);
    EXPECT_TRUE(at("/Objective").activeSelf()) << "an inactive cover raises nothing at load";
    at("/Cover").setActive(true);
    EXPECT_FALSE(at("/Objective").activeSelf());

    // Switched back on by hand, because while the Objective is off another raise would leave no
    // trace.
    at("/Objective").setActive(true);
    at("/Cover").setActive(true);  // already on: nothing raised
    EXPECT_TRUE(at("/Objective").activeSelf());
    // Going off first makes the next switch a real change, and that is what raises the wiring a
    // second time.
    at("/Cover").setActive(false);
    at("/Cover").setActive(true);
    EXPECT_FALSE(at("/Objective").activeSelf());
}

TEST_F(ActivationHook, RaisesWhenEnabledAndNotWhileDisabled) {
    load(false);
    auto& hook = *at("/Cover").getComponent<ActivationEvents>();
    // Disabled while the object is still inactive, so that activating the object next tests the
    // component's flag by itself.
    hook.setEnabled(false);
    at("/Cover").setActive(true);
    EXPECT_TRUE(at("/Objective").activeSelf());
    // The object is already active here, so enabling the component is enough to raise. The hook
    // fires when both conditions become true, whichever comes last.
    hook.setEnabled(true);
    EXPECT_FALSE(at("/Objective").activeSelf());
}

TEST_F(ActivationHook, AnActiveCoverRaisesAtLoad) {
    load(true);
    // Checked straight after load with no frame run, so the raise cannot have waited for the first
    // update.
    EXPECT_FALSE(at("/Objective").activeSelf());
}

TEST_F(ActivationHook, ABadHookRefusesTheScene) {
    SceneFileResult result =
        parseSceneText(runtime, R"({"objects": [{"name": "Cover", "components": [
            {"type": "ActivationEvents", "onEnabled": [{"target": "/Gone", "setActive": false}]}]}]})",
                       "ui.json", "Ui");
    EXPECT_EQ(result.scene, nullptr);
    // The message has the same form as for a button's wiring. The cover is a root object, so its
    // path is just /Cover.
    EXPECT_EQ(result.error, "ui.json: /Cover: ActivationEvents.onEnabled: [0]: no object at /Gone");
}

}  // namespace
}  // namespace engine::test

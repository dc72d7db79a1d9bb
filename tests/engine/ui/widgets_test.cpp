// UI widgets as data: buttons, sliders and the wired calls they raise.

#include "engine/ui/widgets.h"

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// For fields that hold no references.
class NoObjects final : public RefResolver {
  public:
    // Every path resolves to null here, which is enough because the fields written through this
    // resolver are numbers and a flag.
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

class Ui : public RuntimeTest {
  protected:
    Ui() {
        listener = &make("Listener");
        canvas = &runtime.createObject("Canvas");
    }
    // Wires `event` to the listener's operation, the way a scene file does.
    void wire(UIEvent& event, const std::string& operation, std::optional<double> arg = {}) {
        // The entry holds the listener as a Ref<Component>. An empty `arg` means no fixed
        // argument, so a slider's own value reaches the operation; a given one takes that value's
        // place.
        event.listeners.push_back({Ref<Component>(*listener), operation, arg});
    }
    [[nodiscard]] int countOf(std::string_view event) const {
        return int(std::count(events.begin(), events.end(), event));
    }

    Recorder* listener = nullptr;
    GameObject* canvas = nullptr;
};

// The first four flags are applied to the parent, the object, the component and the widget in
// turn. `raises` is the expected result of press() and also decides whether one call or none is
// recorded.
struct PressCase {
    const char* name;
    bool parentActive, objectActive, enabled, interactable;
    bool raises;
};

class ButtonPress : public Ui, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, RaisesOnClickOnlyWhenLiveAndInteractable) {
    const PressCase& c = GetParam();
    GameObject& object = runtime.createObject("Button", &canvas->transform());
    Button& button = object.addComponent<Button>();
    wire(button.onClick, "Ping");
    // Switching off the canvas leaves the button's own active flag alone, so ParentInactive checks
    // that press() looks at the whole chain of parents and not just at its own object.
    canvas->setActive(c.parentActive);
    object.setActive(c.objectActive);
    button.setEnabled(c.enabled);
    button.interactable = c.interactable;
    // Cleared only after all the state changes, so that the count below belongs to the press
    // alone.
    events.clear();
    EXPECT_EQ(button.press(), c.raises);
    EXPECT_EQ(countOf("Listener.Ping"), c.raises ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPress,
    ::testing::Values(PressCase{"Live", true, true, true, true, true},
                      PressCase{"NotInteractable", true, true, true, false, false},
                      PressCase{"Disabled", true, true, false, true, false},
                      PressCase{"Inactive", true, false, true, true, false},
                      PressCase{"ParentInactive", false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ui, AButtonRaisesEveryWiredCallInOrderWithItsFixedArgument) {
    Button& button = canvas->addComponent<Button>();
    wire(button.onClick, "Ping");
    wire(button.onClick, "Count", 3);
    wire(button.onClick, "Pong");
    events.clear();
    ASSERT_TRUE(button.press());
    // Comparing the whole list checks the order and also that nothing else was recorded between
    // the calls.
    EXPECT_EQ(events, (Events{"Listener.Ping", "Listener.Count", "Listener.Pong"}));
    EXPECT_EQ(listener->counted, 3);
}

struct SlideCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set;
    float value;
};

class SliderSet : public Ui, public ::testing::WithParamInterface<SlideCase> {};

// In whole-number cases a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. With
// minValue 10 and maxValue 0, setting 12 gives 10, so a reversed range still clamps to its larger
// end.
TEST_P(SliderSet, ClampsAndRoundsWholeNumbersHalfToEven) {
    const SlideCase& c = GetParam();
    Slider& slider = canvas->addComponent<Slider>();
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    slider.wholeNumbers = c.wholeNumbers;
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderSet,
                         ::testing::Values(SlideCase{"InRange", 0, 1, false, 0.25f, 0.25f},
                                           SlideCase{"AboveMax", 0, 1, false, 3, 1},
                                           SlideCase{"BelowMin", 0, 1, false, -3, 0},
                                           SlideCase{"ReversedRange", 10, 0, false, 12, 10},
                                           SlideCase{"WholeRoundsDown", 0, 10, true, 2.4f, 2},
                                           SlideCase{"WholeHalfToEvenDown", 0, 10, true, 2.5f, 2},
                                           SlideCase{"WholeHalfToEvenUp", 0, 10, true, 3.5f, 4},
                                           SlideCase{"WholeClampedFirst", 0, 10, true, 12.7f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ui, ASliderRaisesOnValueChangedOnlyWhenTheValueChanges) {
    Slider& slider = canvas->addComponent<Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    wire(slider.onValueChanged, "Scale");
    events.clear();

    slider.setValue(4);
    EXPECT_EQ(countOf("Listener.Scale"), 1);
    EXPECT_FLOAT_EQ(listener->scaled, 4);
    slider.setValue(4.2f);  // rounds to the same value
    slider.setValue(4);
    EXPECT_EQ(countOf("Listener.Scale"), 1);
    // 50 clamps to 10, which differs from the current 4, so the event is raised once more and the
    // listener receives the clamped 10, not the 50 passed in.
    slider.setValue(50);
    EXPECT_EQ(countOf("Listener.Scale"), 2);
    EXPECT_FLOAT_EQ(listener->scaled, 10);
    slider.setValue(11);  // clamps to the same value
    EXPECT_EQ(countOf("Listener.Scale"), 2);
    // The value really moves from 10 to 7, so the unchanged count shows that the silence comes
    // from the method and not from an equal value.
    slider.setValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider.value(), 7);
    EXPECT_EQ(countOf("Listener.Scale"), 2);
}

TEST_F(Ui, ASliderFixedArgumentWinsOverItsValue) {
    Slider& slider = canvas->addComponent<Slider>();
    wire(slider.onValueChanged, "Scale", 0.125);
    // The new value has to differ from the slider's current one, or no event would be raised and
    // the argument would go untested.
    slider.setValue(0.5f);
    EXPECT_FLOAT_EQ(listener->scaled, 0.125f);
}

TEST_F(Ui, ASliderValueFollowsARangeOrRoundingSetAfterIt) {
    // Scene files write fields in name order: maxValue, minValue, value, then wholeNumbers.
    Slider& slider = canvas->addComponent<Slider>();
    const TypeInfo& type = *registry().find("Slider");
    NoObjects resolver;
    for (const auto& [field, value] :
         std::vector<std::pair<std::string, Json>>{{"maxValue", 10}, {"value", 2.6}}) {
        // write() returns the error text, so an empty string means the field was accepted.
        ASSERT_EQ(type.field(field)->write(slider, value, resolver), "");
    }
    // 2.6 was stored while rounding was still off. Turning it on afterwards makes both value() and
    // the reflected read give 3, with no further setValue().
    ASSERT_EQ(type.field("wholeNumbers")->write(slider, true, resolver), "");
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_EQ(type.field("value")->read(slider), Json(3.0));
    // Assigning the bound calls no setter on the value, yet value() drops from 3 to 2, so the
    // limits in force when it is read are the ones that count.
    slider.maxValue = 2;
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(Ui, AnEventSkipsListenersWhoseComponentIsGone) {
    Recorder& doomed = make("Doomed");
    Button& button = canvas->addComponent<Button>();
    // Pushed by hand because wire() can only target the shared listener.
    button.onClick.listeners.push_back({Ref<Component>(doomed), "Ping", {}});
    wire(button.onClick, "Ping");
    runtime.destroy(doomed.gameObject());
    frames(1);
    events.clear();
    // The result tells that the button took the press, not that each listener ran, so it stays
    // true with one target gone.
    EXPECT_TRUE(button.press());
    EXPECT_EQ(events, (Events{"Listener.Ping"}));
}

TEST_F(Ui, AListenerRewiringTheEventMidCallDoesNotDisturbTheCurrentRaise) {
    Button& button = canvas->addComponent<Button>();
    wire(button.onClick, "Ping");
    wire(button.onClick, "Pong");
    // The hook empties the list while press() is still raising from it. Pong must arrive all the
    // same, so the raise may not depend on the live list once it has begun.
    hooks["Listener.Ping"] = [&] { button.onClick.listeners.clear(); };
    events.clear();
    button.press();
    EXPECT_EQ(events, (Events{"Listener.Ping", "Listener.Pong"}));
    events.clear();
    // The second press sees the emptied list: nothing is called, and the hook does not run again.
    button.press();
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace engine::test

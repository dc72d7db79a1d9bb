#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/register_types.h"

namespace game::test {

// A component that counts the calls of its operation, for watching notifications.
class Probe final : public engine::Component {
  public:
    int calls = 0;
    std::function<void()> onCall;

    void Notify() {
        ++calls;
        if (onCall) onCall();
    }
    void NotifyWith(int) {}
};

inline void describe(engine::Type<Probe>& t) {
    t.operation("Notify", &Probe::Notify).operation("NotifyWith", &Probe::NotifyWith);
}

// A fresh runtime per test: in-memory preferences, an empty scene, 1/60 s frames.
class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        registerTypes();
        engine::registerType<Probe>("Probe");
        engine::log().setEcho(false);
        engine::log().clearCapture();
    }
    ~GameTest() override { engine::log().setEcho(true); }

    engine::PreferenceStore& prefs() { return runtime.prefs(); }

    // An active object with one component of type T.
    template <class T>
    T& make(const std::string& name) {
        return runtime.createObject(name).addComponent<T>();
    }
    // A component whose object is activated only after `setUp` ran, the way a scene file
    // sets fields before the component is created.
    template <class T>
    T& makeWith(const std::string& name, const std::function<void(T&)>& setUp) {
        engine::GameObject& object = runtime.createObject(name);
        object.setActive(false);
        T& component = object.addComponent<T>();
        setUp(component);
        object.setActive(true);
        return component;
    }

    void frames(int count, double step = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            runtime.frame(step);
    }

    [[nodiscard]] bool logged(engine::LogLevel level, const std::string& part) const {
        for (const engine::LogLine& line : engine::log().lines())
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Runtime runtime;
};

}  // namespace game::test

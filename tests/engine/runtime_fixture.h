#pragma once

// The runtime suites' recording fixture: test components append "Object.callback" to one
// shared event list, and a hook keyed by such an event runs game-like code at that moment.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"

namespace engine::test {

inline std::vector<std::string> events;
inline std::map<std::string, std::function<void()>, std::less<>> hooks;
// Callbacks left out of the event list; their hooks still run. Physics steps fall on some
// frames and not others, so "fixedUpdate" is left out unless a test asks for it.
inline std::set<std::string, std::less<>> muted;

// Records `event` and runs its hook, if any. The hook is copied first: it may replace itself.
inline void note(const std::string& event) {
    if (!muted.contains(std::string_view(event).substr(event.rfind('.') + 1)))
        events.push_back(event);
    if (auto it = hooks.find(event); it != hooks.end()) {
        std::function<void()> hook = it->second;
        hook();
    }
}

// Records every callback under its object's name.
class Recorder : public Component {
  public:
    int counted = 0;
    float scaled = 0;

    void awake() override { record("awake"); }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void update() override { record("update"); }
    void lateUpdate() override { record("lateUpdate"); }
    void fixedUpdate() override { record("fixedUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }

    void Ping() { record("Ping"); }
    void Pong() { record("Pong"); }
    void Count(int n) {
        counted = n;
        record("Count");
    }
    void Scale(float f) {
        scaled = f;
        record("Scale");
    }
    void Aim(Ref<Recorder> at) { record("Aim " + (at ? at->gameObject().name() : "nothing")); }
    void Flag(bool on) { record(on ? "Flag on" : "Flag off"); }
    // Two steps, one frame apart.
    Sequence Walk() {
        record("Walk0");
        co_await nextFrame();
        record("Walk1");
        co_await nextFrame();
        record("Walk2");
    }

  protected:
    [[nodiscard]] virtual std::string label() const { return gameObject().name(); }
    void record(std::string_view what) { note(label() + "." + std::string(what)); }
};

// A second recording component, told apart by "#2" after the object's name.
class Sidecar final : public Recorder {
  protected:
    [[nodiscard]] std::string label() const override { return gameObject().name() + "#2"; }
};

// Lifecycle only: overrides none of the per-frame callbacks.
class Quiet final : public Component {
  public:
    void awake() override { note(gameObject().name() + ".awake"); }
    void start() override { note(gameObject().name() + ".start"); }
    void onDestroy() override { note(gameObject().name() + ".onDestroy"); }
};

// Overrides lateUpdate alone.
class LateOnly final : public Component {
  public:
    void lateUpdate() override { note(gameObject().name() + ".lateUpdate"); }
};

inline void describe(Type<Recorder>& t) {
    t.field("counted", &Recorder::counted)
        .operation("Ping", &Recorder::Ping)
        .operation("Pong", &Recorder::Pong)
        .operation("Count", &Recorder::Count)
        .operation("Scale", &Recorder::Scale)
        .operation("Aim", &Recorder::Aim)
        .operation("Flag", &Recorder::Flag)
        .sequence("Walk", &Recorder::Walk);
}
inline void describe(Type<Sidecar>& t) {
    t.base<Recorder>();
}

inline void registerTestTypes() {
    registerType<Recorder>("Recorder");
    registerType<Sidecar>("Sidecar");
    registerType<Quiet>("Quiet");
    registerType<LateOnly>("LateOnly");
}

// A fresh runtime with empty event and hook lists; the log is captured, not echoed.
class World {
  public:
    explicit World(RuntimeConfig config = {}) : runtime(prepare(std::move(config))) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Hooks capture test locals; the runtime's own teardown must not run them.
    virtual ~World() {
        hooks.clear();
        log().setEcho(true);
    }

    // An object of the active scene with a Recorder.
    Recorder& make(const std::string& name, Transform* parent = nullptr) {
        return runtime.createObject(name, parent).addComponent<Recorder>();
    }
    // An object of a scene not yet installed: it gets no callbacks until install().
    GameObject& stage(const std::string& name, Transform* parent = nullptr) {
        if (!staged) staged = std::make_unique<Scene>("Staged");
        return runtime.createObject(*staged, name, parent);
    }
    Recorder& stageRecorder(const std::string& name, Transform* parent = nullptr) {
        return stage(name, parent).addComponent<Recorder>();
    }
    void install() { runtime.installScene(std::move(staged)); }

    // Quarter-second frames make every delay below a second exact in binary.
    void useQuarterSecondFrames() { runtime.setFrameLength(0.25f); }
    static void recordFixedUpdates() { muted.erase("fixedUpdate"); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame();
    }
    // The events of the next `count` frames only.
    std::vector<std::string> eventsOfFrames(int count = 1) {
        events.clear();
        frames(count);
        return events;
    }
    // The events `action` causes at once.
    std::vector<std::string> eventsOf(const std::function<void()>& action) {
        events.clear();
        action();
        return events;
    }

    [[nodiscard]] static bool logged(LogLevel level, std::string_view part) {
        for (const LogLine& line : log().lines())
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    Runtime runtime;
    std::unique_ptr<Scene> staged;

  private:
    static RuntimeConfig prepare(RuntimeConfig config) {
        registerTestTypes();
        events.clear();
        hooks.clear();
        muted = {"fixedUpdate"};
        log().setEcho(false);
        log().clearCapture();
        return config;
    }
};

class RuntimeTest : public ::testing::Test, public World {};

using Events = std::vector<std::string>;

// Positions of `event` in `list`, for order checks across long lists.
inline ptrdiff_t indexOf(const Events& list, std::string_view event) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == event) return ptrdiff_t(i);
    return -1;
}

}  // namespace engine::test

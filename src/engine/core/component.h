#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace engine {

class Collider;
class GameObject;
class Runtime;
class Transform;
struct TypeInfo;

// Base of every component. The per-frame and lifecycle callbacks are empty virtuals; the
// runtime dispatches update, lateUpdate and fixedUpdate only to types that override them.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Runtime& runtime() const;
    [[nodiscard]] const TypeInfo& type() const { return *type_; }
    [[nodiscard]] const std::string& name() const;

    // The component's own flag.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isLive() const;

    // Delayed calls of this component's registered parameterless operations, in game time.
    void invoke(std::string_view operation, float seconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    [[nodiscard]] bool isInvoking(std::string_view operation) const;

    // Sequences run their first step inside this call; a name lets them be stopped by name.
    void startSequence(Sequence sequence, std::string_view name = {});
    // Starts the sequence registered under `name` for this type.
    void startSequence(std::string_view name);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    [[nodiscard]] bool isRunningSequence(std::string_view name) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onApplicationQuit() {}

  private:
    friend class Runtime;
    friend class GameObject;
    friend class InvokeScheduler;
    template <class T>
    friend struct DispatchRun;

    // The flags come first, next to the vtable pointer, so the dispatch loop's check of
    // dispatchable_ usually touches the cache line the call needs anyway.
    bool dispatchable_ = false;  // live and started: receives per-frame callbacks
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // last liveness the runtime acted on (onEnable sent, onDisable not yet)
    bool started_ = false;
    bool startQueued_ = false;
    bool inLists_ = false;
    bool removed_ = false;
    // The first of this component's pending delayed calls, as the scheduler's slot plus one
    // (0: none). The calls themselves, and the running sequences, live in the runtime's tables,
    // so the few components that use them do not make every component larger.
    uint32_t firstInvoke_ = 0;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t order_ = 0;  // scene order: creation order, depth first within a scene file
};

}  // namespace engine

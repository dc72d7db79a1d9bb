#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
struct OperationInfo;
}

namespace game {

// A parameterless call of one registered operation on one receiver. It holds a handle, not a
// pointer, so a callback that outlives its receiver does nothing instead of dangling. Two
// callbacks are equal when they name the same receiver and the same operation.
class Callback {
  public:
    Callback() = default;

    // Empty, with an error in the log, when the receiver's type registers no parameterless
    // operation of that name: a misspelt name must show up at the subscription, not at the call.
    [[nodiscard]] static Callback bind(engine::Component& receiver, std::string_view operation);

    // Runs the operation when the receiver is still there; tells whether it ran.
    bool run() const;

    // The receiver is gone (or the callback was never bound).
    [[nodiscard]] bool isDead() const { return !receiver_ || !operation_; }
    [[nodiscard]] const engine::Ref<engine::Component>& receiver() const { return receiver_; }
    [[nodiscard]] const std::string& operation() const { return name_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.receiver_.id() == b.receiver_.id() && a.name_ == b.name_;
    }

  private:
    engine::Ref<engine::Component> receiver_;
    std::string name_;
    const engine::OperationInfo* operation_ = nullptr;
};

}  // namespace game

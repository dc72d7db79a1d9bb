/*
 * Resolves an operation name to its registered entry once, at binding, so that a run needs only a
 * check of the receiver handle and a direct call.
 */
#include "game/core/callback.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"

namespace game {

Callback Callback::bind(engine::Component& receiver, std::string_view operation) {
    const engine::OperationInfo* op = receiver.type().operation(operation);
    if (!op || op->arg != engine::ArgKind::None) {
        engine::log().error("Callback on \"" + receiver.gameObject().path() +
                            "\": " + receiver.type().name + " has no parameterless operation \"" +
                            std::string(operation) + "\"");
        return {};
    }
    Callback callback;
    callback.receiver_ = &receiver;
    callback.name_ = op->name;
    callback.operation_ = op;
    return callback;
}

bool Callback::run() const {
    engine::Component* receiver = receiver_.get();
    if (!receiver || !operation_) return false;
    // The 0 only fills the argument slot, as bind() admits nothing but operations without an
    // argument.
    operation_->call(*receiver, 0);
    return true;
}

}  // namespace game

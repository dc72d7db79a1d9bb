/*
 * Balance changes pass through one path: addCash reads the store, adds with saturation, and
 * setCash writes and then notifies. Instance() settles which wallet callers get, falling back to a
 * detached one that is created on first need.
 */
#include "game/core/database_saver.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"

namespace game {

engine::Ref<DatabaseSaver> DatabaseSaver::instance;
Notification DatabaseSaver::allCashUpdate;
engine::Ref<DatabaseSaver> DatabaseSaver::ofNoScene;

DatabaseSaver& DatabaseSaver::Instance() {
    if (instance) return *instance;
    if (!ofNoScene) {
        engine::GameObject& object = engine::Runtime::current().createDetachedObject("Wallet");
        DatabaseSaver& wallet = object.addComponent<DatabaseSaver>();
        wallet.ofNoScene_ = true;
        ofNoScene = &wallet;
    }
    // The fallback is only a placeholder here, as a scene's wallet replaces it in its start().
    instance = ofNoScene;
    return *instance;
}

int DatabaseSaver::Cash() const {
    return runtime().prefs().getInt(keys::kCash);
}

void DatabaseSaver::setCash(int value) {
    runtime().prefs().setInt(keys::kCash, value);
    allCashUpdate.raise();
}

int32_t DatabaseSaver::addSaturating(int32_t balance, int64_t amount) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Compared against the room left so that no intermediate sum can overflow, whatever the
    // amount.
    if (amount > int64_t(kMax) - balance) return kMax;
    // With a balance of -2147483600 the room below is -48, so an amount of -100 stops at the
    // minimum.
    if (amount < int64_t(kMin) - balance) return kMin;
    return int32_t(balance + amount);
}

void DatabaseSaver::addCash(int64_t amount) {
    setCash(addSaturating(Cash(), amount));
}

void DatabaseSaver::start() {
    // The flag keeps the detached wallet from displacing a scene's wallet.
    if (!ofNoScene_) instance = this;
}

void describe(engine::Type<DatabaseSaver>& t) {
    t.property("Cash", &DatabaseSaver::Cash, &DatabaseSaver::setCash);
}

}  // namespace game

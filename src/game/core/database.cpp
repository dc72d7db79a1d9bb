#include "game/core/database.h"

#include <string>

namespace game {

void Database::awake() {
    database = &DatabaseSaver::Instance();
}

void Database::onEnable() {
    DatabaseSaver::allCashUpdate.subscribe(Callback::bind(*this, "updateCash"));
    updateCash();
}

void Database::onDisable() {
    DatabaseSaver::allCashUpdate.unsubscribe(Callback::bind(*this, "updateCash"));
}

void Database::start() {
    updateCash();
}

void Database::updateCash() {
    if (!CashText) return;
    // The balance lives in the store, not in the wallet object: when the wallet taken at
    // creation is gone, any wallet reads the same balance.
    if (!database) database = &DatabaseSaver::Instance();
    CashText->text = std::to_string(database->Cash());
}

void describe(engine::Type<Database>& t) {
    t.field("CashText", &Database::CashText)
        .field("database", &Database::database)
        .operation("updateCash", &Database::updateCash);
}

}  // namespace game

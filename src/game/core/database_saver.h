#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "game/core/notification.h"

namespace game {

// The wallet. The balance is not held here but in the preference store under "Cash", so every
// wallet reads and writes the same balance; the class-wide notification tells the coin labels.
class DatabaseSaver final : public engine::Component {
  public:
    // The scene's wallet once it has started; until then, or after it is gone, a wallet on an
    // object of no scene.
    static engine::Ref<DatabaseSaver> instance;
    // Raised after every write of the balance, changed or not.
    static Notification allCashUpdate;

    // Never empty: creates the wallet of no scene when there is none.
    [[nodiscard]] static DatabaseSaver& Instance();

    [[nodiscard]] int Cash() const;
    // Stores the value as given, with no bounds, then raises allCashUpdate.
    void setCash(int value);

    // balance + amount, stopped at the int32 limits: a wrapped balance would turn a rich
    // player into a debtor (or the other way round).
    [[nodiscard]] static int32_t addSaturating(int32_t balance, int64_t amount);
    // The read-add-write every change of the balance makes, saturating.
    void addCash(int64_t amount);

    void start() override;

  private:
    // Kept so that every scene change that leaves no wallet reuses the same one.
    static engine::Ref<DatabaseSaver> ofNoScene;
    // The wallet Instance() made must not take over `instance` from a scene's wallet that
    // started before it.
    bool ofNoScene_ = false;
};

void describe(engine::Type<DatabaseSaver>& t);

}  // namespace game

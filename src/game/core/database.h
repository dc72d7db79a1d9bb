#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/core/database_saver.h"

namespace game {

// A coin label: shows the balance and follows every write of it while enabled.
class Database final : public engine::Component {
  public:
    engine::Ref<engine::Text> CashText;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void updateCash();

  private:
    friend void describe(engine::Type<Database>& t);

    engine::Ref<DatabaseSaver> database;
};

void describe(engine::Type<Database>& t);

}  // namespace game

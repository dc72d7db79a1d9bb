#include "game/register_types.h"

#include "engine/core/builtin_types.h"
#include "engine/reflect/type.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database.h"
#include "game/core/database_saver.h"
#include "kits/register_kits.h"

namespace game {

void registerTypes() {
    // Game fields name the runtime's widgets and the kits' components, and a wallet must be
    // known before the labels that reference it.
    kits::registerTypes();
    engine::registerType<DatabaseSaver>("DatabaseSaver");
    engine::registerType<Database>("Database");
    engine::registerType<CoinTextAnimator>("CoinTextAnimator");
}

}  // namespace game

/*
 * Implements the warn-once log, the bounds check behind entryOf and the coin label count-up used
 * by the menu components.
 */
#include "game/menu/menu_support.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database_saver.h"

namespace game {

void WarnOnce::operator()(const std::string& text) {
    // insert reports true only for a text not seen before by this WarnOnce object.
    if (seen_.insert(text).second) engine::log().warning(text);
}

std::string describeOwner(const engine::Component& owner) {
    return owner.type().name + " on " + owner.gameObject().path();
}

bool hasEntry(const engine::Component& owner, WarnOnce& warn, std::string_view list, size_t size,
              int index) {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index >= 0 && size_t(index) < size) return true;
    warn(fmt::format("{}: {} has no entry {} ({} entries); skipped", describeOwner(owner), list,
                     index, size));
    return false;
}

// The counter mirrors the wallet, so it saturates exactly as the wallet's balance does.
void countUp(CoinTextAnimator& counter, int coins) {
    // Kept before the overwrite as the animation's starting point: 1000 plus 500 animates from
    // 1000 to 1500.
    const int from = counter.currentCoins;
    counter.currentCoins = DatabaseSaver::addSaturating(from, coins);
    counter.coinsEarnedSaver = coins;
    counter.StartAnimateText(from, counter.currentCoins);
}

}  // namespace game

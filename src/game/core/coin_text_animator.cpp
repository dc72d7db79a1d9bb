#include "game/core/coin_text_animator.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/prefs/preference_store.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"

namespace game {

engine::Ref<CoinTextAnimator> CoinTextAnimator::instance;

void CoinTextAnimator::start() {
    instance = this;
    currentCoins = runtime().prefs().getInt(keys::kCash);
    UpdateCoinsText(currentCoins);
}

// The counter mirrors the wallet, so it saturates exactly as the wallet's balance does.
void CoinTextAnimator::EarnCoins(int coinsEarned) {
    const int from = currentCoins;
    currentCoins = DatabaseSaver::addSaturating(from, coinsEarned);
    coinsEarnedSaver = coinsEarned;
    StartAnimateText(from, currentCoins);
}

void CoinTextAnimator::UseCOins(int usedCoins) {
    const int from = currentCoins;
    currentCoins = DatabaseSaver::addSaturating(from, -int64_t(usedCoins));
    coinsEarnedSaver = usedCoins;
    StartAnimateText(from, currentCoins);
}

void CoinTextAnimator::StartAnimateText(int startValue, int targetValue) {
    startSequence(AnimateText(startValue, targetValue), "AnimateText");
}

engine::Sequence CoinTextAnimator::AnimateText(int startValue, int targetValue) {
    float t = 0;
    do {
        t += engine::Time::deltaTime() * animationSpeed;
        // Each end is converted to float before the difference is taken, so that no int
        // arithmetic can overflow between far-apart values.
        const float from = float(startValue);
        const float v = from + (float(targetValue) - from) * std::min(std::max(t, 0.0f), 1.0f);
        UpdateCoinsText(engine::roundToInt(v));
        co_await engine::nextFrame();
    } while (t < 1);
    // A float holds ints exactly only up to 2^24; the last step shows the exact target.
    UpdateCoinsText(targetValue);
}

void CoinTextAnimator::UpdateCoinsText(int value) {
    const std::string text = std::to_string(value);
    for (const engine::Ref<engine::Text>& label : {coinsText, coinTxt2, coinTxt3})
        if (label) label->text = text;
}

void describe(engine::Type<CoinTextAnimator>& t) {
    t.field("coinsText", &CoinTextAnimator::coinsText)
        .field("coinTxt2", &CoinTextAnimator::coinTxt2)
        .field("coinTxt3", &CoinTextAnimator::coinTxt3)
        .field("animationSpeed", &CoinTextAnimator::animationSpeed)
        .field("currentCoins", &CoinTextAnimator::currentCoins)
        .field("coinsEarnedSaver", &CoinTextAnimator::coinsEarnedSaver)
        .operation("EarnCoins", &CoinTextAnimator::EarnCoins)
        .operation("UseCOins", &CoinTextAnimator::UseCOins);
}

}  // namespace game

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace game {

// The animated coin counter of the menus: three labels that show one number and count from
// the old balance to the new one. It only displays; the balance is the wallet's, and callers
// change both.
class CoinTextAnimator final : public engine::Component {
  public:
    // The counter that started last.
    static engine::Ref<CoinTextAnimator> instance;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> coinTxt2;
    engine::Ref<engine::Text> coinTxt3;
    // Counting progress per second: a count lasts 1 / animationSpeed seconds.
    float animationSpeed = 5.0f;
    // The balance the labels show or count towards.
    int currentCoins = 0;
    // The size of the last change.
    int coinsEarnedSaver = 0;

    void start() override;

    void EarnCoins(int coinsEarned);
    void UseCOins(int usedCoins);

    // Starts a count on this counter. Counts do not stop each other: each writes the labels every
    // frame until it ends, so the one that ends last leaves its target.
    void StartAnimateText(int startValue, int targetValue);
    // The count itself, to be started on this counter; its first step runs inside the start.
    [[nodiscard]] engine::Sequence AnimateText(int startValue, int targetValue);

  private:
    void UpdateCoinsText(int value);
};

void describe(engine::Type<CoinTextAnimator>& t);

}  // namespace game

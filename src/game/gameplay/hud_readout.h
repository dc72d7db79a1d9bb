#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace kits {
class CarController;
}

namespace game {

class MainGameController;

// The gameplay screen's numbers beyond the level controller's own: the bus's speed, the coins
// picked up in this level, before the start the level's time limit on the countdown, on the
// complete panel the coins picked up and the wallet's balance, on the fail panel why the level
// failed. In the test drive it hides what only a level shows. It reads the controller, the
// wallet and the bus and changes none of them.
class HudReadout final : public engine::Component {
  public:
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> levelCoinsText;
    engine::Ref<engine::Text> walletText;
    engine::Ref<engine::Text> failReasonText;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> completePanel;
    std::vector<engine::Ref<engine::GameObject>> levelOnly;

    // What the labels show now, kept for reading back: the speed in whole km/h and the coins
    // picked up since the level started (the level's reward left out).
    int speedShown = 0;
    int coinsPickedUp = 0;

    static constexpr const char* kTimeUp = "TIME IS UP";
    static constexpr const char* kWater = "THE BUS FELL INTO THE WATER";

    void update() override;

  private:
    void showSpeed();
    void countCoins(const MainGameController& controller);
    void showOutcome(const MainGameController& controller);
    void showTimeLimit(const MainGameController& controller);

    engine::Ref<kits::CarController> bus_;
    bool started_ = false;
    bool levelRun_ = true;
    int startCash_ = 0;
    bool coinsFinal_ = false;
    bool reasonShown_ = false;
    std::string line_;
    // The speed label's text, formatted again only when the whole km/h shown changes.
    std::string speedLine_;
    std::optional<int> speedLineOf_;
};

void describe(engine::Type<HudReadout>& t);

}  // namespace game

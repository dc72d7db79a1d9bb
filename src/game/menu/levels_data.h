#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_support.h"

namespace game {

// The level list. Level n is unlocked when "Levels" + n is 1; level 0 is unlocked at every
// start, and already when the list is first shown, so its first drawn frame shows it open. A tap on
// a level stores it as "LevelSelected"; the next button starts the gameplay scene behind an
// interstitial and the scene loader's loading screen. Locked levels are kept from being picked only
// by their buttons, which the scene makes non-interactable.
class LevelsData final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> ClickedLvl;
    std::vector<engine::Ref<engine::Image>> lockImage;
    engine::Ref<engine::GameObject> LoadingCanvas;
    engine::Ref<engine::GameObject> NEXT;
    engine::Ref<engine::GameObject> loadingSceneName;
    // One badge per level, same order, shown on a level whose completion has unlocked the next
    // ("Levels" + (n + 1) is 1).
    std::vector<engine::Ref<engine::GameObject>> completedMark;

    void start() override;
    void onEnable() override;

    void CheckLevel();
    void LevelClick(int x);
    void next();
    void AfterAdActiveLoading();

  private:
    // The lock image of a level with the words drawn on it, on or off together.
    static void showLock(engine::Image& lock, bool on);

    WarnOnce warn_;
};

void describe(engine::Type<LevelsData>& t);

}  // namespace game

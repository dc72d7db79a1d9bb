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
// start. A tap on a level stores it as "LevelSelected"; the next button starts the gameplay
// scene behind an interstitial and the scene loader's loading screen. Locked levels are kept
// from being picked only by their buttons, which the scene makes non-interactable.
class LevelsData final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> ClickedLvl;
    std::vector<engine::Ref<engine::Image>> lockImage;
    engine::Ref<engine::GameObject> LoadingCanvas;
    engine::Ref<engine::GameObject> NEXT;
    engine::Ref<engine::GameObject> loadingSceneName;

    void start() override;
    void onEnable() override;

    void CheckLevel();
    void LevelClick(int x);
    void next();
    void AfterAdActiveLoading();

  private:
    WarnOnce warn_;
};

void describe(engine::Type<LevelsData>& t);

}  // namespace game

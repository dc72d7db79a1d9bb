#pragma once

#include <string>

#include "app/play/scene_lookup.h"
#include "game/menu/my_menu.h"

namespace app {

// Plays the menu scene the way a player does, by pressing its buttons: the privacy question, a
// due daily reward, the garage and its level play mode, the level list and its NEXT. Every
// button is found through a field of the menu's components; one that is missing, hidden or not
// interactable ends the run with a line naming it. Each call returns that line, or empty.
class MenuDriver {
  public:
    explicit MenuDriver(engine::Runtime& runtime) : runtime_(runtime), menu_(runtime) {}

    // The boot scene's first frame (the ad manager), then the menu its loading screen loads.
    [[nodiscard]] std::string boot();
    // Waits for the menu scene to load and start, after a button elsewhere asked for it.
    [[nodiscard]] std::string waitForMenu(const std::string& after);
    // From the menu as it opens (a first start, back from a level, a later day) to its level
    // list.
    [[nodiscard]] std::string openLevelList();
    // Picks level `index` in the open level list and presses NEXT; returns once the gameplay
    // scene has loaded, after the interstitial and the loading screen.
    [[nodiscard]] std::string startLevel(int index);

  private:
    [[nodiscard]] game::MyMenu* menu() { return menu_.get(); }
    [[nodiscard]] std::string acceptPrivacy(game::MyMenu& menu);
    [[nodiscard]] std::string claimDailyReward(game::MyMenu& menu);
    [[nodiscard]] std::string leaveMainMenu(game::MyMenu& menu);
    [[nodiscard]] std::string chooseLevelPlay(game::MyMenu& menu);

    engine::Runtime& runtime_;
    SceneLookup<game::MyMenu> menu_;
};

}  // namespace app

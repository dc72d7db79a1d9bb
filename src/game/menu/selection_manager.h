#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/menu/menu_support.h"

namespace game {

// The garage: one bus on show at a time, stepped through with next and previous (no
// wrap-around), bought with coins, and a game mode to choose. Bus n is owned when "Car" + n is
// 1; bus 0 is owned from the start. Every owned bus that is shown becomes "SelectedVehicle" at
// once. A saved selection outside the bus list opens the garage on bus 0, with a warning.
class SelectionManager final : public engine::Component {
  public:
    static engine::Ref<SelectionManager> instance;

    std::vector<engine::Ref<engine::GameObject>> Cars;
    std::vector<engine::Ref<engine::GameObject>> CarSpecs;
    std::vector<engine::Ref<engine::GameObject>> Slctr;
    std::vector<engine::Ref<engine::GameObject>> CamPoints;
    std::vector<int> carprice;
    engine::Ref<engine::GameObject> NxtBtn;
    engine::Ref<engine::GameObject> PrvBtn;
    engine::Ref<engine::GameObject> BuyCar;
    engine::Ref<engine::GameObject> LockImg;
    engine::Ref<engine::GameObject> SelectBtn;
    engine::Ref<engine::GameObject> NotEnoughCoin;
    engine::Ref<engine::GameObject> LoadingCanvas;
    engine::Ref<engine::GameObject> SpawnPoint;
    engine::Ref<engine::GameObject> Slctnparticle;
    engine::Ref<engine::GameObject> Price;
    engine::Ref<engine::GameObject> garageCam;
    engine::Ref<engine::Text> Carprices;

  private:
    int i = 0;

  public:
    engine::ClipRef ButtonSound;

  private:
    engine::Ref<engine::AudioSource> AS;

  public:
    int SelectedCarIndex = 0;

  private:
    int freecoin = 0;

  public:
    void start() override;

    void Nxtbtn();
    void Prvbtn();
    void Buy_car();
    void Back();
    void PlayAd();
    void PlayBtnSound();
    void PlayrewardVideo();
    void AfterRewardedAd();
    void RewardedTestDrive();
    void PlayopenWorld();
    void Buycoin();
    void OnClickMode(int x);
    void OnClickNext();

  private:
    friend void describe(engine::Type<SelectionManager>& t);

    void CarStat();
    // Shows bus `i` on the spawn point, with its details panel (`CarSpecs`) and camera point.
    void showBus();
    void hideAllBuses();
    void showPriceOfBus();
    void playStepParticles();
    [[nodiscard]] int lastBus() const { return int(Cars.size()) - 1; }
    [[nodiscard]] int savedBus();

    WarnOnce warn_;
};

void describe(engine::Type<SelectionManager>& t);

}  // namespace game

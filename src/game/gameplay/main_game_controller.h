#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/ads/admob_handler.h"

namespace game {

class PassengersManager;

// The gameplay scene's controller. The scene holds every level, bus and intro cut-scene; at
// start-up the saved level and bus stay and the others are removed. Level objects reach it
// through `instance`. Its operations are split by concern over main_game_controller_run.cpp
// (start-up, cut-scene end, countdown), _outcome.cpp (completion, failure, panel buttons),
// _settings.cpp (volume, control scheme, pause, sounds, banners) and _stops.cpp (boarding and
// drop-off).
//
// The level index is the saved "LevelSelected" and the bus index the saved "SelectedVehicle",
// read anew at every use. A saved index outside its list is taken as 0, with a warning; an
// entry missing from a per-level list is skipped, with a warning.
class MainGameController final : public engine::Component {
  public:
    static engine::Ref<MainGameController> instance;

    std::vector<engine::Ref<engine::GameObject>> PlayerCar;
    std::vector<engine::Ref<engine::GameObject>> Levels;
    std::vector<engine::Ref<engine::GameObject>> LevelSpawnPoint;
    std::vector<engine::Ref<engine::GameObject>> lvlCmpltCams;
    std::vector<engine::Ref<engine::GameObject>> LvlCutScens;
    std::vector<engine::Ref<engine::GameObject>> LvlObj;
    engine::Ref<engine::GameObject> levelCmpltPanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> SkipBtn;
    engine::Ref<engine::GameObject> SkipPanel;
    engine::Ref<engine::GameObject> SteeringSlctd;
    engine::Ref<engine::GameObject> ArrowSlctd;
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> mainCam;
    engine::Ref<engine::GameObject> StartBtn;
    engine::Ref<engine::GameObject> TILTsLCTD;
    engine::Ref<engine::GameObject> GameCmpltPanel;
    engine::Ref<engine::GameObject> GameplayBtns;
    engine::Ref<engine::GameObject> LvlObjective;
    engine::Ref<engine::GameObject> Rewardpanel;
    // The complete panel's double-reward button; it goes once the doubled reward is paid.
    engine::Ref<engine::GameObject> DoubleRewardBtn;
    engine::Ref<engine::Slider> slider1;

  private:
    engine::Ref<engine::AudioSource> audioSource;

  public:
    std::vector<int> LevelReward;
    std::vector<float> levelTime;
    int x = 0;
    int LevelNo = 0;
    engine::Ref<engine::Text> LevelRewardText;
    engine::Ref<engine::Text> TotalCashtext;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> LevelNoTxt;
    engine::Ref<engine::Text> LevelNoTxt2;
    engine::Ref<engine::Text> Rewardtxt;
    engine::Ref<engine::GameObject> LastCheckPoint;
    engine::Ref<engine::GameObject> RespawnBtn;
    engine::Ref<engine::GameObject> LvlCmpltImg;
    engine::Ref<engine::GameObject> TimerSOund;
    engine::Ref<engine::GameObject> IndicatorSound;
    engine::Ref<engine::GameObject> reverseSound;
    engine::Ref<engine::GameObject> Stones;
    engine::Ref<engine::GameObject> Crane;
    engine::Ref<engine::GameObject> Jeep;
    engine::Ref<engine::GameObject> Music;
    engine::Ref<engine::GameObject> SeatBeltSound;
    engine::Ref<engine::GameObject> LvlPickPointForNine;
    engine::Ref<engine::GameObject> LoadingSceneName;
    engine::Ref<engine::GameObject> Lvl5Stop1Cam;
    engine::Ref<engine::GameObject> lvl5Stop1;
    engine::Ref<engine::GameObject> Eng1;
    engine::Ref<engine::GameObject> Eng2;
    engine::Ref<engine::GameObject> PassengersWaitinglvl1;
    float timeRemaining = 0;
    bool timerIsRunning = false;
    engine::ClipRef sound;
    engine::ClipRef HornSound;
    bool lvlCmplt = false;
    // The doubled reward has been paid for this completion.
    bool doubleRewardPaid = false;
    engine::Ref<AdmobHandler> adManager;

    // Level run.
    void start() override;
    void update() override;
    void ActiveLevelCutScene();
    void ActivePlayer();
    void ActiveLevel();
    void OnEndCutScene();
    void StartTimer();
    void DisplayTime(float seconds);

    // Level outcome and rewards.
    void LevelComplete();
    void LvlFinished();
    void AdShow();
    void LevelFailed();
    void PlayAdAfterLevelFail();
    void DoubleReward();
    void AddDoubleCash();
    void SkipLevel();
    void OnClickSkipLevel();
    void NextAfterSkip();
    void Next();
    void Restart();
    void BackToHome();
    void GoToHome();
    void GoToHomefROMTESTdRIVE();
    void Respawn();

    // In-play settings and sounds.
    void SOundCheck();
    void OnSoundValueChanged();
    void CheckContorl();
    void ArrowCntroller();
    void SteeringController();
    void OnClicktILT();
    void OnClickPause();
    void AfterAdOfPause();
    void OnResume();
    void PlYsOUND();
    void PlayHorn();
    void PlayIndicatorSound();
    void StopIndicatorSound();
    void PlaySafetySound();
    void StartAfetySound();
    void ResetMusicVolume();
    void ShowMedBanner();
    void CloseMedBanner();
    void PlayAd();

    // Stops.
    void Level1End();
    void ActiveCurrentBuspassengers();
    void ActiveCurrentBusWorker();
    void OffDoorCurrentBus();
    void ONReachStop1();
    void ActiveNextStopLvl5();

    // The saved level index, 0 when it lies outside `Levels`.
    [[nodiscard]] int levelIndex() const;
    // The saved bus index, 0 when it lies outside `PlayerCar`.
    [[nodiscard]] int busIndex() const;
    // PlayerCar[bus index], or nullptr when there is none (or it was removed).
    [[nodiscard]] engine::GameObject* currentBus() const;

  private:
    friend void describe(engine::Type<MainGameController>& t);

    // The component T on the bus (or below it), or nullptr with a warning.
    template <class T>
    [[nodiscard]] T* onBus(std::string_view what) const {
        engine::GameObject* bus = busOrWarn();
        T* found = bus ? bus->getComponentInChildren<T>(true) : nullptr;
        if (bus && !found) warnMissingOnBus(*bus, what);
        return found;
    }
    [[nodiscard]] engine::GameObject* busOrWarn() const;
    void warnMissingOnBus(const engine::GameObject& bus, std::string_view what) const;
    [[nodiscard]] PassengersManager* busPassengers() const;
    void setBusDrag(float drag);
    void followWithDrivingCamera(engine::GameObject& bus);

    // Element `index` of a per-level list, or nullptr (with a warning when the list is short).
    [[nodiscard]] engine::GameObject* levelEntry(
        const std::vector<engine::Ref<engine::GameObject>>& list, std::string_view listName,
        int index) const;
    [[nodiscard]] bool hasLevelEntry(size_t listSize, std::string_view listName, int index) const;
    [[nodiscard]] int savedIndex(std::string_view key, size_t count,
                                 std::string_view listName) const;

    // Sets the far plane of the camera on `rig` or below it.
    void limitViewDistance(const engine::Ref<engine::GameObject>& rig, std::string_view rigName,
                           float distance);
    // Hands `sceneName` to the loading screen and switches it on.
    void loadScene(const std::string& sceneName);
    [[nodiscard]] float savedVolume() const;
    void setMusicVolume(float volume);
    void playOnController(const engine::ClipRef& clip, std::string_view clipName);
    void showCount(const engine::Ref<engine::Text>& label, long long value) const;

    // Logs the scene fields that the level needs and the scene left unset.
    void reportUnsetFields() const;
    // One warning per distinct text, so that a per-frame path cannot flood the log.
    void warnOnce(const std::string& text) const;

    mutable std::set<std::string> warned_;
    // The minutes and seconds DisplayTime last wrote, with the text it wrote: the label is
    // formatted again only when the shown second changes or something else rewrote it.
    float shownMinutes_ = 0;
    float shownSeconds_ = 0;
    std::string shownTime_;
};

void describe(engine::Type<MainGameController>& t);

// The scene's running controller for a level object that reports to it; nullptr, with a
// warning naming `caller`, when no controller has started.
[[nodiscard]] MainGameController* runningController(const engine::Component& caller);

}  // namespace game

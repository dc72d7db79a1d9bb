#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "game/ads/admob_handler.h"
#include "game/menu/menu_support.h"

namespace game {

// The menu scene's controller. At start-up it prepares the ads, gives the first-run gift and
// defaults, and restores the volume and the control-scheme highlight; its operations are the
// menu's buttons and slider. The other menu components reach the ad manager through
// `instance`. Screen changes that want an interstitial do their work in the interstitial's
// callback, so with no ad manager those buttons do nothing. The start-up and settings live
// here, the screen switches in my_menu_screens.cpp.
class MyMenu final : public engine::Component {
  public:
    static engine::Ref<MyMenu> instance;

    engine::Ref<engine::Slider> slider1;
    engine::Ref<engine::GameObject> SteeringSlctd;
    engine::Ref<engine::GameObject> ArrowSlctd;
    engine::Ref<engine::GameObject> PrivacyPanel;
    engine::Ref<engine::GameObject> TILTsLCTD;
    engine::Ref<engine::GameObject> Env;
    engine::Ref<engine::GameObject> RewardPanel;
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> GaragePanel;
    engine::Ref<engine::GameObject> LvlsPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> DailyBonusPanel;
    engine::Ref<engine::GameObject> FakeLoading;
    std::string MoreGamesLink;
    std::string privacyLink;
    std::string RateUsLink;
    std::string ADLInk;
    engine::Ref<engine::Text> RewardTxt;
    engine::ClipRef ButtonSound;
    int RewardAmount = 0;
    int amount = 0;

  private:
    engine::Ref<engine::AudioSource> AS;

  public:
    engine::Ref<AdmobHandler> admanager;
    bool MenuToGarage = false;
    bool GarageToMenu = false;
    engine::Ref<engine::GameObject> MenuView;
    engine::Ref<engine::GameObject> GarageView;
    engine::Ref<engine::GameObject> MenuCam;
    engine::Ref<engine::GameObject> GarageCam;

    void awake() override;
    void start() override;

    // Settings.
    void OnSoundValueChanged();
    void OnClickSteering();
    void OnClickArrow();
    void OnClicktILT();
    void CheckControl();
    void OpenSetting();
    void AfterSettingAd();
    void CloseSettingPanel();

    // Screen switches.
    void OnClickmenuStart();
    void AfterLoadingEndFromMenu();
    void CloseMediumBanner();
    void backFromGarage();
    void AfterAdGotoMenu();
    void AfterGaragebackToMenu();
    void OnClickGarageStart();
    void OnClickbackFromDailyBonus();
    void AfterdailyBonusAd();

    // Links, sounds, ads, privacy, quitting.
    void MoreGames();
    void Privacy();
    void RateUs();
    void OpenUrl();
    void PlayBtnSound();
    void Exit();
    void ShowAd();
    void aCCEPT();
    void PlayrewardVideo();
    void PlayrewardVideo2();
    void GiveRewardAfterAd();

  private:
    friend void describe(engine::Type<MyMenu>& t);

    // Counts the labels of this object's coin counter up by `coins`, as an earning does.
    void countUpOnOwnCounter(int coins);
    void requestRewardedVideo();

    WarnOnce warn_;
};

void describe(engine::Type<MyMenu>& t);

// The ad manager the menu controller found at its start, or nullptr when there is none, or no
// menu controller: the other menu components then skip their ad requests.
[[nodiscard]] AdmobHandler* menuAdManager();

}  // namespace game

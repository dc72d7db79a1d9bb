/*
 * Sets up the menu scene and handles its settings. Start looks up the ad manager and audio source,
 * opens the panels that stored flags ask for, and writes the first-run defaults before it reads
 * volume and control scheme back from the preferences. The settings handlers write each change to
 * the preferences at once, so the next start restores it. Coins are added to the wallet and to the
 * on-screen counter in separate calls, and a gift or reward needs both.
 */
#include "game/menu/my_menu.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/scene_switches.h"
#include "kits/vehicle/control_scheme.h"

namespace game {

namespace {

constexpr int kFirstRunGift = 1000;

}  // namespace

// Holds the controller whose awake ran last; a later one replaces an earlier one.
engine::Ref<MyMenu> MyMenu::instance;

// Yields nullptr as long as start has not found a manager, so callers test the result at each use
// instead of keeping it.
AdmobHandler* menuAdManager() {
    MyMenu* menu = MyMenu::instance.get();
    return menu ? menu->admanager.get() : nullptr;
}

void MyMenu::awake() {
    instance = this;
    switchObject(Env, true);
}

// The order matters in the second half: the first-run block must come before the volume is applied
// and the control highlight is chosen, as both read what it stores.
void MyMenu::start() {
    engine::PreferenceStore& prefs = runtime().prefs();

    // The interstitial and the medium banner are loaded ahead of the buttons that ask for them.
    // The medium banner is hidden here and shown later by the screens that want it.
    admanager = runtime().findObjectOfType<AdmobHandler>();
    if (admanager) {
        admanager->LoadIntAd();
        admanager->LoadMedBannAd();
        admanager->HideMediunBanner();
        admanager->PlayRightBannAd();
    }

    // A one-time request to open on the level list. It is cleared once served, so the following
    // start shows the usual menu panel.
    if (prefs.getInt(keys::kMenuAfterLvlCmplt) == 1) {
        switchObject(MenuPanel, false);
        switchObject(LvlsPanel, true);
        prefs.setInt(keys::kMenuAfterLvlCmplt, 0);
    }

    // The panel comes up at every start until aCCEPT has stored 1.
    if (prefs.getInt(keys::kPolicy) != 1) switchObject(PrivacyPanel, true);

    // Replaces whatever the registered AS field held; PlayBtnSound warns if this finds nothing.
    AS = gameObject().getComponent<engine::AudioSource>();

    // Runs until kOnceAdded is stored as 1, so the gift is paid a single time for a given
    // preference store.
    if (prefs.getInt(keys::kOnceAdded) != 1) {
        engine::log().info("here");
        DatabaseSaver::Instance().addCash(kFirstRunGift);
        // addCash changes the balance and this moves the labels; countUp itself leaves the wallet
        // alone.
        countUpOnOwnCounter(kFirstRunGift);
        prefs.setInt(keys::kSteeringWheel, 1);
        prefs.setInt(keys::kOnceAdded, 1);
        prefs.setFloat(keys::kSoundVolume, 1.0f);
        if (slider1) slider1->setValue(1);
    }

    // On a first run this reads the 1.0 written just above.
    runtime().listener().setVolume(prefs.getFloat(keys::kSoundVolume));

    CheckControl();
}

// Needs a CoinTextAnimator on the same object. Without one the labels stay as they are and a
// warning is logged once per distinct amount, while the caller's wallet change still stands.
void MyMenu::countUpOnOwnCounter(int coins) {
    if (auto* counter = gameObject().getComponent<CoinTextAnimator>())
        countUp(*counter, coins);
    else
        warn_(fmt::format("{}: no coin counter on this object to count {} coins on",
                          describeOwner(*this), coins));
}

// Applies the slider position to the listener straight away and stores it for the next start.
void MyMenu::OnSoundValueChanged() {
    if (!slider1) return;
    const float volume = slider1->value();
    runtime().listener().setVolume(volume);
    runtime().prefs().setFloat(keys::kSoundVolume, volume);
}

// Two preferences encode three schemes: steering wheel is 1 and 0, arrows 0 and 1, tilt 0 and 0.
// The wheel is tested first, so it wins if both are 1. This only switches a highlight on; the
// click handlers switch the other two off.
void MyMenu::CheckControl() {
    engine::PreferenceStore& prefs = runtime().prefs();
    if (prefs.getInt(keys::kSteeringWheel) == 1)
        switchObject(SteeringSlctd, true);
    else if (prefs.getInt(keys::kArrowSelected) == 1)
        switchObject(ArrowSlctd, true);
    else
        switchObject(TILTsLCTD, true);
}

// Each of the three scheme handlers sets the vehicle controls, both preferences and all three
// highlights. They have to change together, or the next start would highlight a scheme other than
// the one picked.
void MyMenu::OnClickSteering() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::SteeringWheel);
    runtime().prefs().setInt(keys::kSteeringWheel, 1);
    runtime().prefs().setInt(keys::kArrowSelected, 0);
    switchObject(SteeringSlctd, true);
    switchObject(ArrowSlctd, false);
    switchObject(TILTsLCTD, false);
}

void MyMenu::OnClickArrow() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::Arrows);
    runtime().prefs().setInt(keys::kSteeringWheel, 0);
    runtime().prefs().setInt(keys::kArrowSelected, 1);
    switchObject(SteeringSlctd, false);
    switchObject(ArrowSlctd, true);
    switchObject(TILTsLCTD, false);
}

void MyMenu::OnClicktILT() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::Tilt);
    runtime().prefs().setInt(keys::kSteeringWheel, 0);
    runtime().prefs().setInt(keys::kArrowSelected, 0);
    switchObject(SteeringSlctd, false);
    switchObject(ArrowSlctd, false);
    switchObject(TILTsLCTD, true);
}

// The panel opens in AfterSettingAd, not here. The bound name matches the operation registered in
// describe, so a rename has to change both.
void MyMenu::OpenSetting() {
    if (admanager) admanager->PlayIntAd(Callback::bind(*this, "AfterSettingAd"), false);
}

void MyMenu::AfterSettingAd() {
    switchObject(SettingPanel, true);
    if (admanager) admanager->ShowMediumBannerAd();
}

// Undoes both steps of AfterSettingAd: the panel and the medium banner.
void MyMenu::CloseSettingPanel() {
    switchObject(SettingPanel, false);
    CloseMediumBanner();
}

void describe(engine::Type<MyMenu>& t) {
    using M = MyMenu;
    // AS and admanager are registered as fields as well, but start overwrites both with what it
    // finds in the scene.
    t.field("slider1", &M::slider1)
        .field("SteeringSlctd", &M::SteeringSlctd)
        .field("ArrowSlctd", &M::ArrowSlctd)
        .field("PrivacyPanel", &M::PrivacyPanel)
        .field("TILTsLCTD", &M::TILTsLCTD)
        .field("Env", &M::Env)
        .field("RewardPanel", &M::RewardPanel)
        .field("MenuPanel", &M::MenuPanel)
        .field("GaragePanel", &M::GaragePanel)
        .field("LvlsPanel", &M::LvlsPanel)
        .field("SettingPanel", &M::SettingPanel)
        .field("DailyBonusPanel", &M::DailyBonusPanel)
        .field("FakeLoading", &M::FakeLoading)
        .field("MoreGamesLink", &M::MoreGamesLink)
        .field("privacyLink", &M::privacyLink)
        .field("RateUsLink", &M::RateUsLink)
        .field("ADLInk", &M::ADLInk)
        .field("RewardTxt", &M::RewardTxt)
        .field("ButtonSound", &M::ButtonSound)
        .field("RewardAmount", &M::RewardAmount)
        .field("amount", &M::amount)
        .field("AS", &M::AS)
        .field("admanager", &M::admanager)
        .field("MenuToGarage", &M::MenuToGarage)
        .field("GarageToMenu", &M::GarageToMenu)
        .field("MenuView", &M::MenuView)
        .field("GarageView", &M::GarageView)
        .field("MenuCam", &M::MenuCam)
        .field("GarageCam", &M::GarageCam);

    // Settings.
    t.operation("OnSoundValueChanged", &M::OnSoundValueChanged)
        .operation("OnClickSteering", &M::OnClickSteering)
        .operation("OnClickArrow", &M::OnClickArrow)
        .operation("OnClicktILT", &M::OnClicktILT)
        .operation("CheckControl", &M::CheckControl)
        .operation("OpenSetting", &M::OpenSetting)
        .operation("AfterSettingAd", &M::AfterSettingAd)
        .operation("CloseSettingPanel", &M::CloseSettingPanel);
    // Screen switches.
    t.operation("OnClickmenuStart", &M::OnClickmenuStart)
        .operation("AfterLoadingEndFromMenu", &M::AfterLoadingEndFromMenu)
        .operation("CloseMediumBanner", &M::CloseMediumBanner)
        .operation("backFromGarage", &M::backFromGarage)
        .operation("AfterAdGotoMenu", &M::AfterAdGotoMenu)
        .operation("AfterGaragebackToMenu", &M::AfterGaragebackToMenu)
        .operation("OnClickGarageStart", &M::OnClickGarageStart)
        .operation("OnClickbackFromDailyBonus", &M::OnClickbackFromDailyBonus)
        .operation("AfterdailyBonusAd", &M::AfterdailyBonusAd);
    // Links, sounds, ads, privacy, quitting.
    t.operation("MoreGames", &M::MoreGames)
        .operation("Privacy", &M::Privacy)
        .operation("RateUs", &M::RateUs)
        .operation("OpenUrl", &M::OpenUrl)
        .operation("PlayBtnSound", &M::PlayBtnSound)
        .operation("Exit", &M::Exit)
        .operation("ShowAd", &M::ShowAd)
        .operation("aCCEPT", &M::aCCEPT)
        .operation("PlayrewardVideo", &M::PlayrewardVideo)
        .operation("PlayrewardVideo2", &M::PlayrewardVideo2)
        .operation("GiveRewardAfterAd", &M::GiveRewardAfterAd);
}

}  // namespace game

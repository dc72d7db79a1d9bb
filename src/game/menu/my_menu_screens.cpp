// The menu's screen switches, links, sounds, ads, privacy acceptance and quitting.

#include <fmt/format.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/scene_switches.h"
#include "game/menu/my_menu.h"
#include "game/menu/web_link.h"

namespace game {

namespace {

// Coins for PlayrewardVideo and PlayrewardVideo2; the chosen one travels to the payout through the
// amount member.
constexpr int kRewardedVideoCoins = 500;
constexpr int kSecondRewardedVideoCoins = 250;

}  // namespace

// The garage's buttons show at once, behind the loading panel; its setting and camera only
// when the loading ends.
void MyMenu::OnClickmenuStart() {
    MervokLogsHandler::ShowLog("MenuStrtClckd");
    // Tells the loading panel which way the switch goes: when its progress ends it calls
    // AfterLoadingEndFromMenu only if this is set.
    MenuToGarage = true;
    switchObject(FakeLoading, true);
    switchObject(MenuPanel, false);
    switchObject(GaragePanel, true);
    if (admanager) admanager->ShowMediumBannerAd();
}

// Called by the loading panel at its end. The flag is cleared here so that the next loading, in
// the other direction, does not run this step again.
void MyMenu::AfterLoadingEndFromMenu() {
    CloseMediumBanner();
    MenuToGarage = false;
    switchObject(MenuView, false);
    switchObject(GarageView, true);
    switchObject(MenuCam, false);
    switchObject(GarageCam, true);
}

void MyMenu::CloseMediumBanner() {
    if (admanager) admanager->HideMediunBanner();
}

// The flag outlives the interstitial: it is set here, the loading panel opens in AfterAdGotoMenu,
// and that panel reads the flag when its progress ends.
void MyMenu::backFromGarage() {
    GarageToMenu = true;
    if (admanager) admanager->PlayIntAd(Callback::bind(*this, "AfterAdGotoMenu"), false);
}

// On the way back the setting and the camera change at the start of the loading, behind it.
void MyMenu::AfterAdGotoMenu() {
    switchObject(FakeLoading, true);
    if (admanager) admanager->ShowMediumBannerAd();
    switchObject(MenuView, true);
    switchObject(GarageView, false);
    switchObject(MenuCam, true);
    switchObject(GarageCam, false);
    switchObject(GaragePanel, false);
    switchObject(MenuPanel, true);
}

// Only the banner and the flag are left to reset, because AfterAdGotoMenu has already switched
// panels, views and cameras.
void MyMenu::AfterGaragebackToMenu() {
    CloseMediumBanner();
    GarageToMenu = false;
}

// Writes a log line and changes no screen or state.
void MyMenu::OnClickGarageStart() {
    MervokLogsHandler::ShowLog("GarageStartBtnClckd");
}

// The return to the menu panel waits for the interstitial's callback.
void MyMenu::OnClickbackFromDailyBonus() {
    if (admanager) admanager->PlayIntAd(Callback::bind(*this, "AfterdailyBonusAd"), false);
}

void MyMenu::AfterdailyBonusAd() {
    switchObject(DailyBonusPanel, false);
    switchObject(MenuPanel, true);
}

void MyMenu::MoreGames() {
    openWebLink(*this, "MoreGamesLink", MoreGamesLink);
}

void MyMenu::Privacy() {
    openWebLink(*this, "privacyLink", privacyLink);
}

void MyMenu::RateUs() {
    openWebLink(*this, "RateUsLink", RateUsLink);
}

void MyMenu::OpenUrl() {
    openWebLink(*this, "ADLInk", ADLInk);
}

// Uses the audio source that start looked up, so it depends on start having run.
void MyMenu::PlayBtnSound() {
    if (engine::AudioSource* source = AS.get())
        source->playOneShot(ButtonSound);
    else
        warn_(fmt::format("{}: no audio source on this object to play ButtonSound on",
                          describeOwner(*this)));
}

void MyMenu::Exit() {
    runtime().quit();
}

// Passes an empty callback, since nothing has to follow this interstitial.
void MyMenu::ShowAd() {
    if (admanager) admanager->PlayIntAd(AdmobHandler::AfterLoading{}, false);
}

// Stores the value that start checks before showing the privacy panel; the panel itself is not
// closed here.
void MyMenu::aCCEPT() {
    runtime().prefs().setInt(keys::kPolicy, 1);
}

void MyMenu::PlayrewardVideo() {
    // Set before the request, because GiveRewardAfterAd takes no argument and reads the sum from
    // this member.
    amount = kRewardedVideoCoins;
    requestRewardedVideo();
}

void MyMenu::PlayrewardVideo2() {
    amount = kSecondRewardedVideoCoins;
    requestRewardedVideo();
}

void MyMenu::requestRewardedVideo() {
    if (admanager) admanager->PlayRewAD(Callback::bind(*this, "GiveRewardAfterAd"));
}

// Pays whatever amount holds when the callback runs. For 500 the text reads "500COINS", the
// counter labels run up by 500 and the wallet gains 500; the last two are separate steps and both
// are needed to keep labels and balance equal.
void MyMenu::GiveRewardAfterAd() {
    switchObject(RewardPanel, true);
    if (admanager) admanager->ShowMediumBannerAd();
    if (RewardTxt) RewardTxt->text = std::to_string(amount) + "COINS";
    countUpOnOwnCounter(amount);
    DatabaseSaver::Instance().addCash(amount);
    RewardAmount = amount;
}

}  // namespace game

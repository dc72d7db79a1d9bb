// In-play settings and sounds: volume, control scheme, pause, one-shot sounds and banners.

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/scene_switches.h"
#include "kits/vehicle/control_scheme.h"

namespace game {

namespace {

// Time between PlaySafetySound() and the announcement itself.
constexpr float kAnnouncementDelaySeconds = 3;
constexpr float kAnnouncementSeconds = 3;
// Loud enough to hear the music, low enough for the announcement to stand out over it.
constexpr float kMusicUnderAnnouncement = 0.1f;
// Fixed, not the volume before the announcement.
constexpr float kMusicAfterAnnouncement = 0.4f;

}  // namespace

// Applies the stored volume to the listener and moves the slider to match, so the settings panel
// agrees with what is heard.
void MainGameController::SOundCheck() {
    const float volume = savedVolume();
    runtime().listener().setVolume(volume);
    if (slider1) slider1->setValue(volume);
}

// Takes effect at once and is stored in the same step; SOundCheck() and OnResume() later read the
// volume back through savedVolume().
void MainGameController::OnSoundValueChanged() {
    if (!slider1) return;
    const float volume = slider1->value();
    runtime().listener().setVolume(volume);
    runtime().prefs().setFloat(keys::kSoundVolume, volume);
}

void MainGameController::CheckContorl() {
    engine::PreferenceStore& prefs = runtime().prefs();
    // The steering wheel is tested first, so it wins if both flags are 1. Tilt has no flag of its
    // own: it is the case where neither is 1.
    if (prefs.getInt(keys::kSteeringWheel) == 1) {
        switchObject(SteeringSlctd, true);
        kits::VehicleControls::selectScheme(kits::ControlScheme::SteeringWheel);
    } else if (prefs.getInt(keys::kArrowSelected) == 1) {
        switchObject(ArrowSlctd, true);
        kits::VehicleControls::selectScheme(kits::ControlScheme::Arrows);
    } else {
        // The kit keeps the scheme it holds: tilt is what it is left with.
        switchObject(TILTsLCTD, true);
    }
}

// Both flags are written on each choice. Setting only the arrow flag would leave an earlier
// steering wheel flag at 1, and CheckContorl() would pick the wheel on the next start.
void MainGameController::ArrowCntroller() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::Arrows);
    runtime().prefs().setInt(keys::kSteeringWheel, 0);
    runtime().prefs().setInt(keys::kArrowSelected, 1);
}

void MainGameController::SteeringController() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::SteeringWheel);
    runtime().prefs().setInt(keys::kSteeringWheel, 1);
    runtime().prefs().setInt(keys::kArrowSelected, 0);
}

// Clearing both flags is how tilt is stored.
void MainGameController::OnClicktILT() {
    kits::VehicleControls::selectScheme(kits::ControlScheme::Tilt);
    runtime().prefs().setInt(keys::kSteeringWheel, 0);
    runtime().prefs().setInt(keys::kArrowSelected, 0);
}

void MainGameController::OnClickPause() {
    MervokLogsHandler::ShowLog("GamePlayPaused");
    // The game is not frozen here but in AfterAdOfPause(), which is bound by name, so renaming
    // that method means changing this string too.
    if (adManager) adManager->PlayIntAd(Callback::bind(*this, "AfterAdOfPause"), true);
}

void MainGameController::AfterAdOfPause() {
    if (adManager) adManager->ShowMediumBannerAd();
    engine::Time::setTimeScale(0);
    // Silences the listener without touching the stored volume, which is what OnResume() restores.
    runtime().listener().setVolume(0);
}

void MainGameController::OnResume() {
    engine::Time::setTimeScale(1);
    runtime().listener().setVolume(savedVolume());
    MervokLogsHandler::ShowLog("GamePlayResume");
    CloseMedBanner();
}

void MainGameController::PlYsOUND() {
    playOnController(sound, "sound");
}

void MainGameController::PlayHorn() {
    playOnController(HornSound, "HornSound");
}

void MainGameController::PlayIndicatorSound() {
    switchObject(IndicatorSound, true);
}

void MainGameController::StopIndicatorSound() {
    switchObject(IndicatorSound, false);
}

void MainGameController::PlaySafetySound() {
    // Starts a chain of two delayed calls: the announcement begins after 3 seconds, and 3 seconds
    // later ResetMusicVolume() ends it, 6 seconds after the request.
    invoke("StartAfetySound", kAnnouncementDelaySeconds);
}

void MainGameController::StartAfetySound() {
    setMusicVolume(kMusicUnderAnnouncement);
    switchObject(SeatBeltSound, true);
    invoke("ResetMusicVolume", kAnnouncementSeconds);
}

void MainGameController::ResetMusicVolume() {
    setMusicVolume(kMusicAfterAnnouncement);
    switchObject(SeatBeltSound, false);
}

void MainGameController::ShowMedBanner() {
    if (adManager) adManager->ShowMediumBannerAd();
}

void MainGameController::CloseMedBanner() {
    if (adManager) adManager->HideMediunBanner();
}

void MainGameController::PlayAd() {
    // Unlike the pause, this passes an empty AfterLoading, so nothing of this controller is bound
    // to the ad.
    if (adManager) adManager->PlayIntAd(AdmobHandler::AfterLoading{}, false);
}

}  // namespace game

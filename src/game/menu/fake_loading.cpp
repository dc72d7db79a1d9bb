/*
 * Runs a timed progress bar in which two numbers advance each frame: a fake progress that decides
 * when loading ends, and a shown progress that trails it on the slider and label. Both stand still
 * while isLoading is false, which is how the pauses and the completion stop the frame update. On
 * completion the menu controller's two direction flags decide which of its end-of-loading steps
 * run, and the panel then deactivates itself. Activation resets all of this state.
 */
#include "game/menu/fake_loading.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/menu/menu_support.h"
#include "game/menu/my_menu.h"

namespace game {

namespace {

constexpr float kComplete = 100;
constexpr float kFirstPauseAt = 45;
constexpr float kFirstPauseSeconds = 2;
constexpr float kSecondPauseAt = 90;
constexpr float kSecondPauseSeconds = 3;
// How fast the shown progress may follow the fake one, in percent per second.
constexpr float kShownSpeed = 10;

constexpr const char* kPauseSequence = "LoadingDelay";

}  // namespace

void FakeLoading::onEnable() {
    fakePercentage = 0;
    realPercentage = 0;
    reached45Percent = false;
    reached90Percent = false;
    isLoading = true;
}

// Completion follows the fake progress, not the shown one: at a speed above the shown
// progress's the panel closes before the label reaches 100 %.
void FakeLoading::update() {
    if (!isLoading) return;
    const float dt = engine::Time::deltaTime();

    // At the default speed of 2 this takes 50 seconds of running time, and the two pauses add 5
    // more because they hold the fake progress too.
    if (fakePercentage < kComplete) fakePercentage += fakeLoadingSpeed * dt;

    if (fakePercentage >= kComplete) {
        fakePercentage = kComplete;
        // Cleared before OkOffIt so that later frames return early and completion is reported once
        // per activation.
        isLoading = false;
        OkOffIt();
    }

    if (realPercentage < fakePercentage) {
        // The reached flags make each pause happen once per activation. At speed 20 the fake
        // progress ends while the shown one is near 50, so the 90 % pause never comes.
        if (realPercentage >= kFirstPauseAt && !reached45Percent) {
            reached45Percent = true;
            startPause(kFirstPauseSeconds);
        } else if (realPercentage >= kSecondPauseAt && !reached90Percent) {
            reached90Percent = true;
            startPause(kSecondPauseSeconds);
        }
        realPercentage = std::clamp(realPercentage + kShownSpeed * dt, 0.0f, fakePercentage);
    }

    // The slider takes a fraction and the label a whole percentage: 45 becomes 0.45 and "45%".
    if (loadingSlider) loadingSlider->setValue(realPercentage / kComplete);
    if (loadingText)
        loadingText->text =
            "Loading... " + std::to_string(engine::roundToInt(realPercentage)) + "%";
}

// Also ends a running pause early, since the same flag holds the progress.
void FakeLoading::ShowMediumbannerAd() {
    isLoading = true;
}

void FakeLoading::HideMediumbannerAd() {}

void FakeLoading::startPause(float seconds) {
    startSequence(LoadingDelay(seconds), kPauseSequence);
}

engine::Sequence FakeLoading::LoadingDelay(float seconds) {
    isLoading = false;
    co_await engine::seconds(seconds);
    isLoading = true;
}

// Both switches may finish in one completion.
void FakeLoading::OkOffIt() {
    if (MyMenu* menu = MyMenu::instance.get()) {
        if (menu->MenuToGarage) menu->AfterLoadingEndFromMenu();
    } else {
        engine::log().warning(
            fmt::format("{}: no main menu to tell that the loading ended", describeOwner(*this)));
    }
    if (MyMenu* menu = MyMenu::instance.get())
        if (menu->GarageToMenu) menu->AfterGaragebackToMenu();
    gameObject().setActive(false);
}

void describe(engine::Type<FakeLoading>& t) {
    using F = FakeLoading;
    t.field("loadingSlider", &F::loadingSlider)
        .field("loadingText", &F::loadingText)
        .field("fakeLoadingSpeed", &F::fakeLoadingSpeed)
        .field("fakePercentage", &F::fakePercentage)
        .field("realPercentage", &F::realPercentage)
        .field("isLoading", &F::isLoading)
        .field("reached45Percent", &F::reached45Percent)
        .field("reached90Percent", &F::reached90Percent)
        .operation("ShowMediumbannerAd", &F::ShowMediumbannerAd)
        .operation("HideMediumbannerAd", &F::HideMediumbannerAd);
}

}  // namespace game

#include "kits/scene_loader/loading_screen.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace kits {

namespace {
constexpr const char* kLoadSequence = "LoadBehindPanel";
}

void LoadingScreen::onEnable() {
    switchedOn_ = true;
    ++showing_;
}

void LoadingScreen::start() {
    beginIfSwitchedOn();
}

void LoadingScreen::update() {
    beginIfSwitchedOn();
}

void LoadingScreen::beginIfSwitchedOn() {
    if (!switchedOn_) return;
    switchedOn_ = false;
    // Only a disabled component, not a switched-off object, leaves the last load running.
    stopSequence(kLoadSequence);
    startSequence(loadBehindPanel(showing_), kLoadSequence);
}

engine::Sequence LoadingScreen::loadBehindPanel(uint64_t showing) {
    if (progressPanel) {
        panelWasActive_ = progressPanel->activeSelf();
        progressPanel->setActive(true);
    }
    // Real time: the screen also runs under a frozen game (a load from the pause panel).
    double began = engine::Time::unscaledTime();
    do {
        double elapsed = engine::Time::unscaledTime() - began;
        progress_ =
            minimumSeconds > 0 ? std::clamp(float(elapsed / minimumSeconds), 0.0f, 1.0f) : 1;
        if (progressBar) progressBar->setValueWithoutNotify(progress_);
        if (progress_ >= 1) break;
        co_await engine::nextFrame();
    } while (true);
    runtime().loadScene(sceneName,
                        [self = engine::Ref<LoadingScreen>(*this), showing](const std::string&) {
                            if (LoadingScreen* screen = self.get()) screen->loadFailed(showing);
                        });
}

void LoadingScreen::loadFailed(uint64_t showing) {
    // Switched on again since: that showing runs a load of its own.
    if (showing != showing_) return;
    if (progressPanel && !panelWasActive_) progressPanel->setActive(false);
    gameObject().setActive(false);
}

void describe(engine::Type<LoadingScreen>& t) {
    t.field("sceneName", &LoadingScreen::sceneName)
        .field("progressPanel", &LoadingScreen::progressPanel)
        .field("progressBar", &LoadingScreen::progressBar)
        .field("minimumSeconds", &LoadingScreen::minimumSeconds);
}

}  // namespace kits

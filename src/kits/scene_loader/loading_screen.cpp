#include "kits/scene_loader/loading_screen.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace kits {

void LoadingScreen::start() {
    startSequence(loadBehindPanel(), "LoadBehindPanel");
}

engine::Sequence LoadingScreen::loadBehindPanel() {
    if (progressPanel) progressPanel->setActive(true);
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
    runtime().loadScene(sceneName);
}

void describe(engine::Type<LoadingScreen>& t) {
    t.field("sceneName", &LoadingScreen::sceneName)
        .field("progressPanel", &LoadingScreen::progressPanel)
        .field("progressBar", &LoadingScreen::progressBar)
        .field("minimumSeconds", &LoadingScreen::minimumSeconds);
}

}  // namespace kits

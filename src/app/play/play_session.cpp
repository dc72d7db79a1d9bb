/*
 * Opens, advances and ends one headless run of the game. open() hands over a session only when the
 * ad settings load, runFramesUntil() moves game time on frame by frame, and finish() quits and
 * reports lost writes as an exit status.
 */
#include "app/play/play_session.h"

#include <fmt/format.h>

#include "app/game_store.h"
#include "app/options.h"
#include "app/play/headless_play.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/register_types.h"
#include "kits/ads/ad_simulation.h"

namespace app {

std::string PlaySession::open(const HeadlessPlayOptions& options,
                              std::unique_ptr<PlaySession>& out) {
    game::registerTypes();
    kits::ads::SettingsLoad ads = loadAdSettings(options);
    if (!ads.error.empty()) return ads.error;
    std::unique_ptr<PlaySession> session(new PlaySession);
    engine::RuntimeConfig config;
    config.sceneDirectories = {options.sceneDirectory};
    session->runtime_ = std::make_unique<engine::Runtime>(std::move(config));
    // Without a data directory the preferences live in memory and end with the run.
    session->runtime_->setPrefs(options.dataDir.empty()
                                    ? engine::PreferenceStore::inMemory(engine::log())
                                    : openGameStore(options.dataDir));
    kits::ads::AdNetworkSimulation::of(*session->runtime_).setSettings(std::move(ads.settings));
    out = std::move(session);
    return {};
}

// Covers sessions dropped without finish(); after finish() this is a second quit().
PlaySession::~PlaySession() {
    if (runtime_) runtime_->quit();
}

// Quitting comes first, so that what the game stores while it quits is part of the status.
int PlaySession::finish() {
    runtime_->quit();
    return lostWritesStatus(runtime_->prefs());
}

std::string runFramesUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                           double seconds, std::string_view what) {
    // At clock 12 with 30 seconds allowed, the wait gives up at the first check past 42.
    const double giveUpAt = runtime.clock().unscaledTime + seconds;
    // Counted beforehand, so an older error is not blamed for this wait.
    const size_t errors = engine::log().errorCount();
    while (!done()) {
        if (runtime.clock().unscaledTime > giveUpAt) {
            std::string line =
                fmt::format("{} did not happen within {:.0f} s of game time", what, seconds);
            // The game's own error in the meantime, such as a scene that did not load, says why.
            if (engine::log().errorCount() > errors)
                line += "; the game logged: " + engine::log().lastError();
            return line;
        }
        runtime.frame();
    }
    return {};
}

double PlaySession::gameSeconds() const {
    return runtime_->clock().time;
}

}  // namespace app

/*
 * Plays levels without a window, either one level straight in the gameplay scene or a whole run
 * through the menus. The menu run opens a session, counts the levels by building the gameplay
 * scene once, checks and unlocks the levels asked for, then plays them in the session's single
 * runtime. Steps report failure as text, empty meaning success, and the first failure ends the
 * run. The summary and exit status come from comparing the results with the levels asked for.
 */
#include "app/play/headless_play.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/options.h"
#include "app/play/level_run.h"
#include "app/play/log_scope.h"
#include "app/play/menu_driver.h"
#include "app/play/play_session.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_file.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"

namespace app {

namespace {

// Takes the first match in object order, null when there is none. The scene owns the component, so
// the pointer must not be used after the scene is gone.
const game::MainGameController* controllerOf(const engine::Scene& scene) {
    for (const auto& object : scene.objects())
        if (auto* c = object->getComponent<game::MainGameController>()) return c;
    return nullptr;
}

// The highest resident size of the whole process so far, not what is in use now.
double peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string levelLine(const LevelResult& r) {
    std::string line =
        fmt::format("level {}: {} in {:.1f} s, coins {}", r.index + 1,
                    r.completed ? "completed" : "failed", r.countdownSeconds, r.coins);
    if (!r.problem.empty()) line += " (" + r.problem + ")";
    return line + "\n";
}

// A level asked for that the save keeps locked, and that the level before it, played just
// before, does not open: stored as unlocked, as a save from further on in the game holds it.
void unlockAskedLevels(engine::PreferenceStore& prefs, const std::vector<int>& indexes,
                       std::ostream& out) {
    // Asking for levels 5, 6 and 3 gives indexes 4, 5 and 2. If the save locks them all, 4 and 2
    // are unlocked here, while 5 is left for the game to open when 4 is completed.
    for (size_t n = 0; n < indexes.size(); ++n) {
        const int index = indexes[n];
        const std::string key = game::keys::levels(index);
        if (index == 0 || prefs.getInt(key) == 1) continue;
        // Relies on the run stopping at the first failure: this level is reached only if the one
        // before it was completed.
        if (n > 0 && indexes[n - 1] == index - 1) continue;
        prefs.setInt(key, 1);
        out << fmt::format("level {}: locked in the save; unlocked for this run (\"{}\" = 1)\n",
                           index + 1, key);
    }
}

// The whole run in one runtime; fills `results` as levels are played, stopping at the first
// that is not completed.
void playThroughTheMenus(PlaySession& session, int levelCount, const std::vector<int>& indexes,
                         std::vector<LevelResult>& results, std::ostream& out) {
    engine::Runtime& runtime = session.runtime();
    MenuDriver menu(runtime);
    // Once set, `problem` makes the later steps skip themselves and is stored with the level being
    // attempted. A failed boot is therefore reported as a failure of the first level.
    std::string problem = menu.boot();
    for (size_t n = 0; n < indexes.size(); ++n) {
        LevelResult r;
        r.index = indexes[n];
        if (problem.empty()) problem = menu.openLevelList();
        if (problem.empty()) problem = menu.startLevel(r.index);
        if (problem.empty()) {
            driveLoadedLevel(runtime, r.index, r);
            if (!r.completed)
                problem = r.problem.empty() ? "the level was not completed" : r.problem;
        }
        AfterNext after = AfterNext::Menu;
        if (problem.empty()) problem = pressNext(runtime, after);
        const bool last = r.index == levelCount - 1;
        // Checks both directions. With 10 levels, index 9 must bring up the game-complete panel
        // and indexes 0 to 8 must not.
        if (problem.empty() && last != (after == AfterNext::GameComplete))
            problem = last ? "the complete panel's Next after the last level did not show the "
                             "game-complete panel"
                           : "the complete panel's Next showed the game-complete panel before "
                             "the last level";
        // The game-complete panel is left only when another level follows; otherwise the run ends
        // on it. The ordinary way back to the menu is waited for even after the last level asked
        // for.
        if (problem.empty() && after == AfterNext::GameComplete && n + 1 < indexes.size()) {
            problem = leaveGameComplete(runtime);
            if (problem.empty()) problem = menu.waitForMenu("the game-complete panel");
        } else if (problem.empty() && after == AfterNext::Menu) {
            problem = menu.waitForMenu("the complete panel's Next");
        }
        // A level that was won still counts as failed when the way back from it breaks.
        r.completed = r.completed && problem.empty();
        if (!problem.empty()) r.problem = problem;
        out << levelLine(r) << std::flush;
        // Each level starts with no captured log lines left from the one before.
        engine::log().clearCapture();
        results.push_back(r);
        // Leaves `results` shorter than `indexes`; the caller reads the difference as levels not
        // played.
        if (!r.completed) return;
    }
}

// Nothing here mixes a sound, so the run's clips hold no samples.
struct LengthOnlyClips {
    // The setting is static, shared by the whole process, so the destructor restores it on every
    // way out. Copying is deleted because a copy's destructor would bring the samples back too
    // early.
    LengthOnlyClips() { engine::AudioClips::holdSamples(engine::ClipSamples::LengthOnly); }
    ~LengthOnlyClips() { engine::AudioClips::holdSamples(engine::ClipSamples::Kept); }
    LengthOnlyClips(const LengthOnlyClips&) = delete;
    LengthOnlyClips& operator=(const LengthOnlyClips&) = delete;
};

}  // namespace

// A catalogue that fails to load ends here, before the data directory's file is looked at. A run
// without a data directory, or without that file in it, uses the catalogue alone, and neither case
// is an error.
kits::ads::SettingsLoad loadAdSettings(const HeadlessPlayOptions& options) {
    kits::ads::SettingsLoad load;
    load.error = kits::ads::loadUnitCatalogue(options.unitCatalogue, load.settings);
    if (!load.error.empty() || options.dataDir.empty()) return load;
    const std::filesystem::path file = options.dataDir / kAdsSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return load;
    return kits::ads::loadSimulationSettings(file, std::move(load.settings));
}

// Builds the scene from its file but runs no frame of it. Only the two counts and the error text
// are returned, so nothing in the result points into the built scene.
GameplayContent readGameplayContent(engine::Runtime& runtime) {
    GameplayContent content;
    const std::filesystem::path file = runtime.scenePath(kGameplayScene);
    if (file.empty()) {
        std::string folders;
        for (const auto& dir : runtime.config().sceneDirectories)
            folders += (folders.empty() ? "" : ", ") + dir.string();
        content.error = fmt::format("no scene \"{}\" in {}", kGameplayScene, folders);
        return content;
    }
    // Built as a level load builds it (the saved level and bus only): the lists of levels and
    // buses are whole either way.
    const engine::SceneDocumentRead read = engine::readSceneDocument(file);
    if (!read.document) {
        content.error = read.error;
        return content;
    }
    engine::SceneFileResult loaded =
        engine::buildScene(runtime, *read.document, kGameplayScene, &runtime.prefs());
    if (!loaded.scene) {
        content.error = loaded.error;
        return content;
    }
    const game::MainGameController* c = controllerOf(*loaded.scene);
    if (!c) {
        content.error = fmt::format("{}: no object carries a MainGameController", file.string());
        return content;
    }
    content.levelCount = int(c->Levels.size());
    content.busCount = int(c->PlayerCar.size());
    // An empty list is an error, so after a clean read a caller can rely on at least one level and
    // one bus.
    if (content.levelCount == 0 || content.busCount == 0)
        content.error = fmt::format("{}: MainGameController lists {} levels and {} buses",
                                    file.string(), content.levelCount, content.busCount);
    return content;
}

// The runtime lives only for this call, which is enough because the result holds plain values.
GameplayContent readGameplayContent(const std::filesystem::path& sceneDirectory) {
    game::registerTypes();
    engine::Runtime runtime({{sceneDirectory}});
    return readGameplayContent(runtime);
}

LevelResult playLevel(const HeadlessPlayOptions& options, int index, int bus) {
    LevelResult result;
    result.index = index;
    std::unique_ptr<PlaySession> session;
    if (std::string error = PlaySession::open(options, session); !error.empty()) {
        result.problem = error;
        return result;
    }
    engine::Runtime& runtime = session->runtime();
    engine::PreferenceStore& prefs = runtime.prefs();
    // Stored before any scene loads: the gameplay scene is built for the saved level and bus, so a
    // later write would come after that choice was made.
    prefs.setInt(game::keys::kLevelSelected, index);
    prefs.setInt(game::keys::kSelectedVehicle, bus);
    prefs.setInt(game::keys::kMode, 0);
    prefs.setFloat(game::keys::kSoundVolume, 1.0f);
    std::string error = runtime.loadSceneNow(kBootScene);
    // The boot scene gets exactly one frame before it is replaced. If it fails to load, the
    // gameplay scene is not tried and the error is returned below.
    if (error.empty()) {
        runtime.frame();
        error = runtime.loadSceneNow(kGameplayScene);
    }
    if (!error.empty()) {
        result.problem = error;
        return result;
    }
    driveLoadedLevel(runtime, index, result);
    // Taken from the session, so it includes the boot frame; driveLoadedLevel() does not fill this
    // field.
    result.gameSeconds = session->gameSeconds();
    return result;
}

int playHeadless(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    // Declared before the session so that they are destroyed after it, on the early returns as
    // well.
    const LogScope logScope(options.dataDir, options.verbose);
    const LengthOnlyClips lengthOnly;

    std::unique_ptr<PlaySession> session;
    if (std::string error = PlaySession::open(options, session); !error.empty()) {
        err << "play: " << error << "\n";
        return 2;
    }
    const GameplayContent content = readGameplayContent(session->runtime());
    if (!content.error.empty()) {
        err << "play: " << content.error << "\n";
        return 2;
    }
    // The whole list is checked before unlockAskedLevels() writes anything, so one number out of
    // range returns 2 with no level unlocked in the save.
    std::vector<int> indexes;
    for (int number : options.levels) {
        if (number < 1 || number > content.levelCount) {
            err << fmt::format("play: --level {}: the gameplay scene has levels 1 to {}\n", number,
                               content.levelCount);
            return 2;
        }
        indexes.push_back(number - 1);
    }
    if (indexes.empty())
        for (int i = 0; i < content.levelCount; ++i)
            indexes.push_back(i);
    else
        unlockAskedLevels(session->runtime().prefs(), indexes, out);

    std::vector<LevelResult> results;
    playThroughTheMenus(*session, content.levelCount, indexes, results, out);
    // Read while the session still exists. Finishing and destroying it come before the wall clock
    // is read, so the reported time includes the shutdown.
    const double gameSeconds = session->gameSeconds();
    const int lostWrites = session->finish();
    session.reset();

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto completed = std::count_if(results.begin(), results.end(),
                                         [](const LevelResult& r) { return r.completed; });
    // With 5 levels asked for and the third one failing, there are 3 results: 2 completed, 1
    // failed and 2 not played.
    const size_t failed = results.size() - size_t(completed);
    const size_t notPlayed = indexes.size() - results.size();
    out << fmt::format("{} levels: {} completed, {} failed", indexes.size(), completed, failed);
    if (notPlayed > 0) out << fmt::format(", {} not played", notPlayed);
    out << fmt::format("; wall {:.2f} s; game/wall {:.0f}\n", wall,
                       wall > 0 ? gameSeconds / wall : 0);
    out << fmt::format("peak memory {:.0f} MB\n", peakMemoryMb());
    // Lost writes outrank the outcome of the levels: even a run that completed them all returns
    // this status.
    if (lostWrites != 0) return lostWrites;
    return failed == 0 && notPlayed == 0 ? 0 : 1;
}

}  // namespace app

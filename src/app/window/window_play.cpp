#include "app/window/window_play.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "app/assets.h"
#include "app/play/level_driver.h"
#include "app/play/log_scope.h"
#include "app/play/play_session.h"
#include "app/window/audio/sdl_audio_output.h"
#include "app/window/frame_stats.h"
#include "app/window/link_opener.h"
#include "app/window/play_setup.h"
#include "app/window/window_session.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/menu/my_menu.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's default list: what libraries below SDL keep until the process ends (the
// desktop-bus library SDL 2.26 leaves running, the OpenGL driver's once-only set-up).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\n";
}
#endif

namespace app {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A longer stall (the window dragged, the machine busy) is not made up for at once: the game
// slows down rather than jumping ahead.
constexpr double kLongestFrame = 0.1;

double secondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// SDL's video subsystem, held from the display check until the window holds it itself, so that
// the window opens on the connection the check made. A second connection can miss a display that
// was there (an X server whose last client left resets, and refuses connections meanwhile), and
// SDL then falls back to drawing off screen, where a player sees nothing and a lost display is
// never noticed.
class VideoHold {
  public:
    VideoHold() = default;
    VideoHold(const VideoHold&) = delete;
    VideoHold& operator=(const VideoHold&) = delete;
    ~VideoHold() { release(); }
    bool acquire() {
        held_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return held_;
    }
    void release() {
        if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        held_ = false;
    }

  private:
    bool held_ = false;
};

// SDL falls back to drawing off screen when there is no display; a player would see nothing.
std::string displayMissing(VideoHold& video) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool named = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    const std::string line =
        "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run "
        "play --headless --autopilot, or set DISPLAY";
    // Probing the drivers with nothing to find only adds their own complaints to the line.
    if (!named && !asked) return line;
    if (!video.acquire()) return {};  // the window says why
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return {};
    video.release();
    return line;
}

// Level `number` straight after the boot scene's first frame, as the level list would start it.
std::string startLevel(engine::Runtime& runtime, int number, std::unique_ptr<LevelDriver>& driver) {
    engine::PreferenceStore& prefs = runtime.prefs();
    prefs.setInt(game::keys::kLevelSelected, number - 1);
    prefs.setInt(game::keys::kMode, 0);
    if (std::string error = runtime.loadSceneNow(kBootScene); !error.empty()) return error;
    runtime.frame();
    if (std::string error = runtime.loadSceneNow(kGameplayScene); !error.empty()) return error;
    auto* controller = runtime.findObjectOfType<game::MainGameController>(true);
    if (!controller) return "the gameplay scene has no MainGameController";
    if (number > int(controller->Levels.size()))
        return fmt::format("level {}: the gameplay scene has levels 1 to {}", number,
                           controller->Levels.size());
    driver = std::make_unique<LevelDriver>(*controller);
    return {};
}

// SDL's own state (its desktop-bus connection among it) goes once the window, sound and input
// are closed.
struct SdlShutdown {
    SdlShutdown() = default;
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
    ~SdlShutdown() { SDL_Quit(); }
};

// Paces the loop when the display gives no vsync, at its refresh rate.
class FramePacer {
  public:
    explicit FramePacer(SDL_Window* window) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        const int hz =
            display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60;
        period_ = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(1.0 / hz));
        next_ = SteadyClock::now() + period_;
    }
    void wait() {
        std::this_thread::sleep_until(next_);
        next_ = std::max(next_ + period_, SteadyClock::now());
    }

  private:
    SteadyClock::duration period_{};
    SteadyClock::time_point next_;
};

}  // namespace

int playWindowed(const WindowPlayOptions& options, std::ostream& out, std::ostream& err) {
    const auto started = SteadyClock::now();
    const LogScope logScope(options.play.dataDir, options.play.verbose);
    if (std::string missing = missingScenes(options.play.sceneDirectory); !missing.empty()) {
        err << "offroad-bus: " << missing << "\n";
        return 2;
    }
    const SdlShutdown sdlShutdown;
    std::unique_ptr<PlaySession> session;
    if (std::string error = PlaySession::open(options.play, session); !error.empty()) {
        err << "offroad-bus: " << error << "\n";
        return 2;
    }
    VideoHold video;
    if (std::string missing = displayMissing(video); !missing.empty()) {
        err << "offroad-bus: " << missing << "\n";
        return 2;
    }
    WindowOptions windowOptions;
    windowOptions.vsync = options.vsync;
    std::unique_ptr<WindowSession> window;
    const std::string windowError = WindowSession::open(windowOptions, window);
    // The window holds the display now; closing it is what ends the connection.
    video.release();
    if (!windowError.empty()) {
        err << "offroad-bus: " << windowError << "\n";
        return 2;
    }
    engine::log().info("window: OpenGL " + window->window().glDescription());
    engine::Runtime& runtime = session->runtime();
    // Closing the saved game commits it; the runtime carries on with a store in memory for the
    // instant before the process ends.
    window->setDisplayLostAction(
        [&runtime] { runtime.setPrefs(engine::PreferenceStore::inMemory(engine::log())); });
    attachSound(runtime);
    auto links = std::make_shared<LinkOpener>();
    runtime.application().setUrlOpener(urlOpenerFor(links));

    std::unique_ptr<LevelDriver> driver;
    const std::string startError = options.driveLevel > 0
                                       ? startLevel(runtime, options.driveLevel, driver)
                                       : runtime.loadSceneNow(kBootScene);
    if (!startError.empty()) {
        err << "offroad-bus: " << startError << "\n";
        return 2;
    }

    std::unique_ptr<FramePacer> pacer;
    if (options.vsync && SDL_GL_GetSwapInterval() == 0)
        pacer = std::make_unique<FramePacer>(window->window().sdlWindow());
    FrameStats stats;
    int drawn = 0;
    auto last = SteadyClock::now();
    while (window->pumpEvents(runtime)) {
        const auto now = SteadyClock::now();
        const double elapsed = secondsBetween(last, now);
        last = now;
        runtime.frame(std::min(elapsed, kLongestFrame));
        if (driver) driver->afterFrame();
        if (runtime.quitRequested()) break;
        window->draw(runtime);
        window->window().swap();
        links->reap();
        if (++drawn == 1 && options.stats)
            out << fmt::format("first frame drawn {:.0f} ms after the start\n",
                               secondsBetween(started, SteadyClock::now()) * 1e3);
        // A level's frames are counted from the countdown on, the menu's from the first.
        if (drawn > 1 && (!driver || driver->phase() == LevelDriver::Phase::Driving))
            stats.add(elapsed);
        if (options.untilMenu && runtime.findObjectOfType<game::MyMenu>()) {
            out << fmt::format("first menu frame drawn {:.0f} ms after the start\n",
                               secondsBetween(started, SteadyClock::now()) * 1e3);
            break;
        }
        if (options.frames > 0 && drawn >= options.frames) break;
        if (driver && driver->phase() != LevelDriver::Phase::Intro &&
            driver->phase() != LevelDriver::Phase::Driving)
            break;
        if (pacer) pacer->wait();
    }
    if (options.stats) out << stats.summary() << "\n";
    return session->finish();
}

}  // namespace app

// The 3D view's frame rate: a scene in a runtime drawn into a hidden window as fast as it goes
// (no vsync), each frame the runtime's own frame, the layers' drawing and the swap, finished.
//
//   bench_scene_view [level N] [menu] [garage] [frames N] [png FILE]
//
// level N (default 1): the gameplay scene's level N, driven along its route by the level
// driver from the end of its intro; menu: the menu scene; garage: the menu scene's garage with
// its first bus. Prints the mean frames per second, the median and the 99th percentile frame
// time; png writes the last frame. Needs a display (xvfb-run -a -s "-screen 0 1280x720x24").

#include <GL/glew.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/play/level_driver.h"
#include "app/window/window_session.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/main_game_controller.h"
#include "game/register_types.h"
#include "kits/ads/ad_simulation.h"

namespace {

// Writes 8-bit RGB rows, first row at the top of the picture. The pixels are packed at three bytes
// each without row padding, so row y starts at byte y * width * 3: at width 1280, row 2 starts at
// 7680. Gives false if the file cannot be opened or libpng reports an error.
bool writePng(const std::string& path, const app::FrameImage& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value, so this branch
    // does the cleanup for every libpng call below it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(
            png, const_cast<png_bytep>(image.rgb.data() + size_t(y) * size_t(image.width) * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// Looks the path up in each loaded scene and switches the object wherever it is found; a scene
// without it is passed over.
void show(engine::Runtime& runtime, const char* path, bool active) {
    for (engine::Scene* scene : runtime.loadedScenes())
        if (engine::GameObject* o = scene->find(path)) o->setActive(active);
}

}  // namespace

// Exits with 2 for a bad argument, 1 when the setup fails and 0 once the figures are printed.
int main(int argc, char** argv) {
    int level = 1, frames = 600;
    bool menu = false, garage = false;
    std::string png;
    // A word that takes a value also consumes the next argument. As the last argument it has no
    // value, matches no branch and ends up reported as unknown.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "level" && i + 1 < argc)
            level = std::atoi(argv[++i]);
        else if (a == "frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "png" && i + 1 < argc)
            png = argv[++i];
        else if (a == "menu")
            menu = true;
        else if (a == "garage")
            menu = garage = true;
        else {
            std::fprintf(stderr, "bench_scene_view: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    game::registerTypes();
    engine::log().setEcho(false);
    // Declared before the session and the driver, so it is destroyed after both.
    auto runtime =
        std::make_unique<engine::Runtime>(engine::RuntimeConfig{{app::sceneDirectory()}});
    runtime->setPrefs(engine::PreferenceStore::inMemory(engine::log()));
    // The command line counts levels from 1 and the saved index from 0, so level 1 is stored as 0.
    // It has to be saved before the scene loads and runs.
    runtime->prefs().setInt(game::keys::kLevelSelected, level - 1);
    runtime->prefs().setInt(game::keys::kPolicy, 1);
    std::unique_ptr<app::WindowSession> session;
    app::WindowOptions options;
    options.visible = false;
    options.vsync = false;
    if (std::string error = app::WindowSession::open(options, session); !error.empty()) {
        std::fprintf(stderr, "bench_scene_view: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", session->window().glDescription().c_str());
    const char* scene = menu ? "MainMenu" : app::kGameplayScene;
    if (std::string error = runtime->loadSceneNow(scene); !error.empty()) {
        std::fprintf(stderr, "bench_scene_view: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<app::LevelDriver> driver;
    if (!menu) {
        auto* controller = runtime->findObjectOfType<game::MainGameController>(true);
        if (!controller) return 1;
        driver = std::make_unique<app::LevelDriver>(*controller);
        // Plays the intro untimed, for at most 60 * 30 = 1800 frames, so an intro that never ends
        // cannot hang the program. The driver acts after each runtime frame, as in the timed loop.
        // If the limit is reached, the run still goes on and the line below prints "no".
        for (int k = 0; k < 60 * 30 && driver->phase() == app::LevelDriver::Phase::Intro; ++k) {
            runtime->frame();
            driver->afterFrame();
        }
        std::printf("driving: %s\n",
                    driver->phase() == app::LevelDriver::Phase::Driving ? "yes" : "no");
    } else {
        // Untimed frames before the measurement. The garage is switched in halfway, so it too has
        // had 30 frames when timing begins.
        for (int k = 0; k < 30; ++k)
            runtime->frame();
        if (garage) {
            show(*runtime, "/MenuView", false);
            show(*runtime, "/MenuCam", false);
            show(*runtime, "/GarageView", true);
            show(*runtime, "/GarageCam", true);
            show(*runtime, "/GarageView/Buses/Bus0", true);
        }
        for (int k = 0; k < 30; ++k)
            runtime->frame();
    }
    std::vector<double> times, runtimeTimes;
    // Room is reserved up front because runtimeTimes grows inside the timed part of a frame, where
    // a reallocation would count.
    times.reserve(size_t(frames));
    runtimeTimes.reserve(size_t(frames));
    for (int k = 0; k < frames; ++k) {
        const auto start = std::chrono::steady_clock::now();
        runtime->frame();
        if (driver) driver->afterFrame();
        // The first reading stops before events and drawing, so it holds just the runtime's frame
        // and the driver's step. The second, after the swap, runs from the same start and covers
        // the whole frame.
        runtimeTimes.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        session->pumpEvents(*runtime);
        session->draw(*runtime);
        // The picture is read before the swap, since the back buffer's contents are undefined
        // after it.
        if (k == frames - 1 && !png.empty()) {
            if (!writePng(png, session->window().readBackBuffer()))
                std::fprintf(stderr, "bench_scene_view: cannot write %s\n", png.c_str());
        }
        session->window().swap();
        // Waits until the GPU has finished the frame; without it the clock could stop while
        // drawing commands were still queued.
        glFinish();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double total = 0;
    for (double t : times)
        total += t;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // For 600 frames this is index 300, the upper of the two middle values. The 99th percentile
    // below is index 600 * 99 / 100 = 594, which leaves five samples above it. With 100 frames or
    // fewer it is the slowest frame.
    const double median = sorted[sorted.size() / 2];
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    double runtimeTotal = 0;
    for (double t : runtimeTimes)
        runtimeTotal += t;
    // The mean rate is frames over total time, not an average of per-frame rates: frames of 10 ms
    // and 30 ms give 2 / 0.04 = 50 fps. Times are kept in seconds and multiplied by 1000 for
    // printing.
    std::printf(
        "frames %d  mean %.1f fps  median %.2f ms  p99 %.2f ms  (runtime frame %.2f ms of "
        "the mean %.2f ms)\n",
        frames, double(frames) / total, median * 1000, p99 * 1000, runtimeTotal / frames * 1000,
        total / frames * 1000);
    return 0;
}

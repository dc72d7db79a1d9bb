#pragma once

#include <memory>
#include <string>

#include "app/play/log_scope.h"
#include "app/play/play_session.h"
#include "app/window/frame_stats.h"
#include "app/window/window_session.h"

namespace engine {
class PreferenceStore;
}

namespace app {

// The game as the browser page runs it: the desktop's session and window layers, driven one
// frame per animation frame by the browser, the save written back to the browser's storage
// after each commit.
class WebGame {
  public:
    // Empty on success, or the one line saying why the game cannot start. With `saveLoaded`
    // false (the browser's copy could not be read) the game plays on a save in memory, so that
    // nothing written over the stored copy can lose it.
    [[nodiscard]] static std::string open(bool saveLoaded, std::unique_ptr<WebGame>& out);

    // One animation frame: the page's size and tilt, the events, the game's frame, drawing.
    void frame();

    // For the page's tests and its own figures, as JSON text: the object a target names, the
    // way scenarios name them (`/Canvas/Panel/Button`, `Type.field`, `bus`): whether it is
    // active, its place in the world, where it is drawn on the canvas (fractions) and what
    // takes a pointer at that box's centre; the ads' overlay buttons on screen; the value of a
    // saved key; the frames drawn and their rate; the loaded scene and the save's state (the
    // page counts its writes to the browser's storage: Module.offroad.save).
    [[nodiscard]] std::string find(std::string_view target);
    [[nodiscard]] std::string overlay();
    [[nodiscard]] std::string pref(std::string_view key);
    [[nodiscard]] std::string frameStats();
    [[nodiscard]] std::string state();
    // Keeps `text` until the next call, for JavaScript to read it from memory.
    [[nodiscard]] const char* hold(std::string text) {
        held_ = std::move(text);
        return held_.c_str();
    }

  private:
    WebGame() = default;
    void fitCanvas();
    void watchSaves();

    // Every line of the game's log goes to the browser's console.
    LogScope log_{{}, true};
    bool saving_ = false;  // the save is in the browser's storage
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<WindowSession> window_;
    const engine::PreferenceStore* watched_ = nullptr;
    FrameStats stats_;
    double last_ = 0;  // the page's clock at the last frame, in ms
    long long drawn_ = 0;
    long long syncs_ = 0;  // writes of the save to the browser's storage asked for
    std::string held_;
};

}  // namespace app

// The browser build's program: the save's folder is read back from the browser's storage, then
// the game runs one frame per animation frame. The functions below are the page's window into
// the running game (web/index.html, the browser test).

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/web_game.h"
#include "app/web/web_page.h"
#include "engine/core/log.h"

namespace {

EM_JS(void, offroad_page_started, (void* game), { Module.offroad.started(game); });
EM_JS(void, offroad_page_failed, (const char* why), { Module.offroad.failed(UTF8ToString(why)); });

void runFrame(void* game) {
    static_cast<app::WebGame*>(game)->frame();
}

void start(const std::string& saveError) {
    if (!saveError.empty())
        engine::log().error(saveError + "; this game plays without saving, the stored save kept");
    std::unique_ptr<app::WebGame> game;
    if (std::string error = app::WebGame::open(saveError.empty(), game); !error.empty()) {
        engine::log().error(error);
        offroad_page_failed(error.c_str());
        return;
    }
    // The game lives as long as the page.
    app::WebGame* running = game.release();
    offroad_page_started(running);
    emscripten_set_main_loop_arg(runFrame, running, 0, 0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* offroad_find(app::WebGame* game, const char* target) {
    return game->hold(game->find(target));
}

EMSCRIPTEN_KEEPALIVE const char* offroad_overlay(app::WebGame* game) {
    return game->hold(game->overlay());
}

EMSCRIPTEN_KEEPALIVE const char* offroad_pref(app::WebGame* game, const char* key) {
    return game->hold(game->pref(key));
}

EMSCRIPTEN_KEEPALIVE const char* offroad_frame_stats(app::WebGame* game) {
    return game->hold(game->frameStats());
}

EMSCRIPTEN_KEEPALIVE const char* offroad_state(app::WebGame* game) {
    return game->hold(game->state());
}

}  // extern "C"

int main() {
    app::mountSave(start);
    return 0;
}

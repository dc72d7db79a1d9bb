#include "app/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

// The page keeps its own state on Module.offroad (web/index.html sets it up): the tilt it last
// heard, whether the view is turned, and the save's writes.

EM_JS(int, offroad_page_width, (), { return Module.offroad.landscapeSize().width; });
EM_JS(int, offroad_page_height, (), { return Module.offroad.landscapeSize().height; });
EM_JS(double, offroad_page_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, offroad_page_turned, (), { return Module.offroad.turned() ? 1 : 0; });

// The tilt in g along the game's screen axes, written to `out` (x, y, z); 0 when none was heard.
EM_JS(int, offroad_page_tilt, (float* out), {
    const g = Module.offroad.gravity();
    if (!g) return 0;
    HEAPF32[(out >> 2) + 0] = g[0];
    HEAPF32[(out >> 2) + 1] = g[1];
    HEAPF32[(out >> 2) + 2] = g[2];
    return 1;
});

EM_JS(void, offroad_page_open, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (!opened) console.warn("the link was not opened: the browser blocked the new tab");
});

// `ready` is a void(void*, int) function.
EM_JS(void, offroad_page_mount, (const char* folder, void* ready, void* arg), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            if (error) console.error("the saved game could not be read from the browser: " + error);
            dynCall("vii", ready, [ arg, error ? 1 : 0 ]);
        });
});

// Each request is counted; `written` is the count of the last request whose commit a finished
// write holds, so a caller that saw `requests` at N knows its commits are stored once `written`
// reaches N.
EM_JS(void, offroad_page_sync, (), {
    const save = Module.offroad.save;
    save.requests += 1;
    if (save.running) return;
    save.running = true;
    const write = function() {
        const upTo = save.requests;
        FS.syncfs(
            false, function(error) {
                if (error)
                    console.error("the game could not be saved in the browser: " + error);
                else
                    save.written = upTo;
                if (save.requests > upTo) {
                    write();
                } else {
                    save.running = false;
                }
            });
    };
    write();
});

EM_JS(int, offroad_page_online, (), { return navigator.onLine ? 1 : 0; });

// A touch's place as fractions of the landscape canvas, written to `out` (x, y).
EM_JS(void, offroad_page_touch_place, (double clientX, double clientY, float* out), {
    const p = Module.offroad.canvasFraction(clientX, clientY);
    HEAPF32[(out >> 2) + 0] = p[0];
    HEAPF32[(out >> 2) + 1] = p[1];
});

namespace app {

namespace {

void mounted(void* arg, int failed) {
    std::unique_ptr<std::function<void(std::string)>> ready(
        static_cast<std::function<void(std::string)>*>(arg));
    (*ready)(failed ? std::string("the browser's storage could not be read") : std::string());
}

EM_BOOL touched(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        float place[2] = {0, 0};
        offroad_page_touch_place(double(touch.clientX), double(touch.clientY), place);
        SDL_Event out{};
        out.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? SDL_FINGERDOWN
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? SDL_FINGERMOTION
                                                        : SDL_FINGERUP;
        out.tfinger.timestamp = SDL_GetTicks();
        out.tfinger.touchId = 1;
        out.tfinger.fingerId = touch.identifier;
        out.tfinger.x = place[0];
        out.tfinger.y = place[1];
        out.tfinger.pressure = out.type == SDL_FINGERUP ? 0.0f : 1.0f;
        SDL_PushEvent(&out);
    }
    // The page neither scrolls nor sends the mouse events a browser makes of a touch.
    return EM_TRUE;
}

}  // namespace

PageSize pageSize() {
    return {offroad_page_width(), offroad_page_height(), float(offroad_page_ratio()),
            offroad_page_turned() != 0};
}

std::optional<engine::Vec3> deviceTilt() {
    float g[3] = {0, 0, 0};
    if (!offroad_page_tilt(g)) return std::nullopt;
    return engine::Vec3{g[0], g[1], g[2]};
}

void openInNewTab(const std::string& url) {
    offroad_page_open(url.c_str());
}

void mountSave(std::function<void(std::string error)> ready) {
    offroad_page_mount(kSaveFolder, reinterpret_cast<void*>(&mounted),
                       new std::function<void(std::string)>(std::move(ready)));
}

void syncSave() {
    offroad_page_sync();
}

engine::NetworkReachability BrowserReachability::current() const {
    return offroad_page_online() ? engine::NetworkReachability::LocalAreaNetwork
                                 : engine::NetworkReachability::None;
}

void routeTouches() {
    const char* canvas = "#canvas";
    // SDL's own handlers go first.
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, touched);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, touched);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, touched);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, touched);
}

}  // namespace app

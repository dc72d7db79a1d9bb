/*
 * Runs the game inside a browser page: open builds the session, the window and their hooks, frame
 * moves everything on by one step, and the remaining methods answer the page's questions as JSON
 * text. Each frame brings the page's size, tilt and events to the runtime before stepping it, and
 * draws afterwards. A commit in the runtime's preference store comes back through an observer,
 * which asks for the copy to the browser's storage. Only a fully opened game is handed out, so the
 * other methods use session_ and window_ unchecked.
 */
#include "app/web/web_game.h"

#include <SDL.h>
#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/scenario/lexer.h"
#include "app/scenario/target.h"
#include "app/scenario/word_cursor.h"
#include "app/web/web_page.h"
#include "app/window/link_opener.h"
#include "app/window/play_setup.h"
#include "app/window/ui/ads_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_layout.h"
#include "kits/ads/ad_simulation.h"

namespace app {

namespace {

// A longer stall (a hidden tab, a busy phone) is not made up for at once: the game slows down
// rather than jumping ahead.
constexpr double kLongestFrame = 0.1;

EM_JS(void, offroad_page_menu_shown, (), { Module.offroad.menuShown(); });

void openLink(const std::string& url) {
    if (std::string refused = refusedLinkReason(url); !refused.empty()) {
        engine::log().warning(fmt::format("link not opened: {}", refused));
        return;
    }
    openInNewTab(url);
}

}  // namespace

// Each failing step returns its error text at once and out is assigned only at the end, so a
// failed start leaves the caller's pointer as it was and destroys the half-built game.
std::string WebGame::open(bool saveLoaded, std::unique_ptr<WebGame>& out) {
    std::unique_ptr<WebGame> game(new WebGame);
    HeadlessPlayOptions options;
    options.sceneDirectory = sceneDirectory();
    if (saveLoaded) options.dataDir = kSaveFolder;
    game->saving_ = saveLoaded;
    if (std::string missing = missingScenes(options.sceneDirectory); !missing.empty())
        return missing;
    if (std::string error = PlaySession::open(options, game->session_); !error.empty())
        return error;
    WindowOptions windowOptions;
    if (std::string error = WindowSession::open(windowOptions, game->window_); !error.empty())
        return error;
    routeTouches();
    engine::Runtime& runtime = game->session_->runtime();
    engine::log().info("window: WebGL2 " + game->window_->window().glDescription());
    attachSound(runtime);
    runtime.application().setUrlOpener(openLink);
    runtime.platform().setReachabilitySource(std::make_shared<BrowserReachability>());
    // The link opener and the reachability source are set before the first scene loads, so code
    // run by the load already finds them.
    if (std::string error = runtime.loadSceneNow(kBootScene); !error.empty()) return error;
    // The clock starts after the load, so the first frame is not charged for the time loading
    // took.
    game->last_ = emscripten_get_now();
    out = std::move(game);
    return {};
}

void WebGame::fitCanvas() {
    const PageSize page = pageSize();
    if (page.cssWidth <= 0 || page.cssHeight <= 0) return;
    SDL_Window* window = window_->window().sdlWindow();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != page.cssWidth || height != page.cssHeight)
        SDL_SetWindowSize(window, page.cssWidth, page.cssHeight);
}

void WebGame::watchSaves() {
    engine::PreferenceStore& store = session_->runtime().prefs();
    if (!saving_ || &store == watched_) return;
    // The runtime may swap its store; the one in use is the one watched.
    watched_ = &store;
    // A commit that wrote no row (nothing changed since the last one) leaves the file as it was.
    auto wroteRows = std::make_shared<bool>(false);
    // The flag lives on between calls: Row, Row, Commit asks for one sync, and another Commit
    // straight after it asks for none. The observer holds this, so the game has to outlive the
    // store's use of it.
    store.setSaveObserver([wroteRows, this](engine::SaveStep step, std::string_view) {
        if (step == engine::SaveStep::Row) *wroteRows = true;
        if (step != engine::SaveStep::Commit || !*wroteRows) return;
        *wroteRows = false;
        ++syncs_;
        syncSave();
    });
}

void WebGame::frame() {
    const double now = emscripten_get_now();
    // The clock gives milliseconds: 16 ms become 0.016 s, a 250 ms gap is cut to 0.1 s, and a
    // clock that stepped back gives 0.
    const double elapsed = std::clamp((now - last_) / 1000.0, 0.0, kLongestFrame);
    last_ = now;
    fitCanvas();
    // Done before the step, so commits the step makes in the current store are already observed.
    watchSaves();
    engine::Runtime& runtime = session_->runtime();
    window_->pumpEvents(runtime);
    if (const std::optional<engine::Vec3> tilt = deviceTilt())
        runtime.input().setAcceleration(*tilt);
    runtime.frame(elapsed);
    if (runtime.quitRequested()) {
        // A page cannot close itself: the game commits its save and stops drawing.
        static_cast<void>(session_->finish());
        emscripten_cancel_main_loop();
        return;
    }
    window_->draw(runtime);
    window_->window().swap();
    // The first drawn frame counts in drawn_ but gives no timing: after three frames drawn_ is 3
    // and stats_ has been given two.
    if (++drawn_ > 1) stats_.add(elapsed);
    // The page is told on every drawn frame while the menu is the active scene, not just on
    // arrival.
    if (const engine::Scene* scene = runtime.activeScene(); scene && scene->name() == kMenuScene)
        offroad_page_menu_shown();
}

namespace {

// A rect 320 wide in a view 1280 wide gives a width of 0.25. A view size of zero counts as 1,
// which keeps the division defined.
nlohmann::json fractions(const PixelRect& rect, const Viewport& view) {
    const float w = float(std::max(view.width, 1)), h = float(std::max(view.height, 1));
    return {{"x", rect.left / w},
            {"y", rect.top / h},
            {"width", rect.width / w},
            {"height", rect.height / h}};
}

}  // namespace

std::string WebGame::find(std::string_view target) {
    engine::Runtime& runtime = session_->runtime();
    const scenario::LexedLine line = scenario::lexLine(target);
    if (!line.error.empty()) return nlohmann::json{{"error", line.error}}.dump();
    scenario::Resolution found;
    // Parsing and resolving share the catch, so a ParseError from either becomes an error reply,
    // while a target that parses but is not found answers found false with a reason.
    try {
        scenario::WordCursor words(line.words);
        const scenario::Target parsed = scenario::takeTarget(words);
        words.end();
        found = scenario::resolve(parsed, runtime);
    } catch (const scenario::ParseError& error) {
        return nlohmann::json{{"error", error.what()}}.dump();
    }
    if (found.kind != scenario::Resolution::Kind::Found)
        return nlohmann::json{{"found", false}, {"reason", found.reason}}.dump();
    const engine::GameObject& object =
        found.component ? found.component->gameObject() : *found.object;
    const Viewport view = window_->viewport();
    const engine::UiBox box = engine::canvasBox(object);
    const std::vector<engine::UiItem> items = engine::collectUi(runtime);
    // The path under "top" differs from the object's own when another item takes the pointer at
    // the centre, and is empty when no item does.
    const engine::UiItem* top = engine::itemAt(items, box.center());
    const engine::Vec3 position = object.transform().position();
    const engine::Vec3 euler = object.transform().eulerAngles();
    return nlohmann::json{{"found", true},
                          {"path", object.path()},
                          {"active", object.activeInHierarchy()},
                          {"position", {position.x, position.y, position.z}},
                          {"euler", {euler.x, euler.y, euler.z}},
                          {"rect", fractions(view.toWindow(box), view)},
                          {"top", top ? top->object->path() : std::string()}}
        .dump();
}

std::string WebGame::overlay() {
    engine::Runtime& runtime = session_->runtime();
    const Viewport view = window_->viewport();
    nlohmann::json out = nlohmann::json::array();
    for (const AdsOverlay::OverlayButton& button :
         AdsOverlay::buttons(kits::ads::AdNetworkSimulation::of(runtime), view.canvas))
        out.push_back(
            {{"label", button.label}, {"rect", fractions(view.toWindow(button.box), view)}});
    return out.dump();
}

// The reply keeps the stored kind: an Int 3 comes back bare, a String 3 in quotes. A missing key
// gives a bare null, distinct from a stored text of the same letters, which is quoted.
std::string WebGame::pref(std::string_view key) {
    const engine::PreferenceStore& store = session_->runtime().prefs();
    if (!store.hasKey(key)) return "null";
    // kindOf is dereferenced unchecked because hasKey has just answered true.
    switch (*store.kindOf(key)) {
        case engine::PrefKind::Int:
            return nlohmann::json(store.getInt(key)).dump();
        case engine::PrefKind::Float:
            return nlohmann::json(store.getFloat(key)).dump();
        default:
            return nlohmann::json(store.getString(key)).dump();
    }
}

std::string WebGame::frameStats() {
    return nlohmann::json{{"frames", drawn_}, {"summary", stats_.summary()}}.dump();
}

std::string WebGame::state() {
    engine::Runtime& runtime = session_->runtime();
    nlohmann::json scenes = nlohmann::json::array();
    if (const engine::Scene* active = runtime.activeScene()) scenes.push_back(active->name());
    const engine::PreferenceStore& store = runtime.prefs();
    return nlohmann::json{{"scenes", scenes},
                          {"frames", drawn_},
                          {"saving", saving_},
                          {"unsaved", store.unsavedChanges()},
                          {"syncs", syncs_},
                          {"failedCommits", store.failedCommits()},
                          {"readOnly", store.isReadOnly()}}
        .dump();
}

}  // namespace app

/*
 * Wraps the pointer's frame hooks so that a scenario's frames without pointer input can be drawn
 * without filling pixels. The before hook records whether such events are queued, and the after
 * hook reads that flag to choose its path.
 */
#include "app/window/frame_drawing.h"

#include <GL/glew.h>
#include <SDL.h>

#include <memory>

#include "app/scenario/scenario_run.h"
#include "app/window/window_pointer.h"
#include "app/window/window_session.h"

namespace app {

namespace {

// Peeking counts the events and leaves them queued. The finger range takes in SDL_FINGERUP, which
// lies between its two ends.
bool pointerEventsQueued() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0 ||
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERMOTION) > 0;
}

}  // namespace

void playInWindow(scenario::ScenarioRun& run, WindowSession& session, FrameDrawing drawing) {
    auto pointer = std::make_unique<WindowPointer>(session);
    scenario::ScenarioRun::FrameHooks hooks = pointer->frameHooks();
    if (drawing == FrameDrawing::PointedAt) {
        auto pointedAt = std::make_shared<bool>(false);
        hooks.before = [pointedAt, before = std::move(hooks.before)](engine::Runtime& runtime) {
            *pointedAt = pointerEventsQueued();
            before(runtime);
        };
        hooks.after = [&session, pointedAt,
                       after = std::move(hooks.after)](engine::Runtime& runtime) {
            if (*pointedAt) {
                after(runtime);
                return;
            }
            // The discard is GL context state, so it is switched off again straight after the
            // draw; left on, it would blank the later frames too.
            glEnable(GL_RASTERIZER_DISCARD);
            session.draw(runtime);
            glDisable(GL_RASTERIZER_DISCARD);
        };
    }
    run.setFrameHooks(std::move(hooks));
    run.setPointer(std::move(pointer));
}

}  // namespace app

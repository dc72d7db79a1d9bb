/*
 * Opens the window with its layer stack, then offers queued events to the layers from the top down
 * and draws them from the bottom up, fitting the viewport anew in each call so that a resize is
 * followed.
 */
#include "app/window/window_session.h"

#include <GL/glew.h>
#include <SDL.h>

#include "app/window/window_layers.h"
#include "engine/core/runtime.h"

namespace app {

std::string WindowSession::open(const WindowOptions& options, std::unique_ptr<WindowSession>& out) {
    std::unique_ptr<WindowSession> session(new WindowSession);
    session->displayLoss_ = std::make_unique<DisplayLossGuard>();
    if (std::string error = GlWindow::open(options, session->window_); !error.empty()) return error;
    if (std::string error = makeGameLayers(session->layers_); !error.empty()) return error;
    // Handed over once everything is up: on an error `out` is left untouched and the half-built
    // session is destroyed here.
    out = std::move(session);
    return {};
}

Viewport WindowSession::viewport() const {
    return Viewport::fit(window_->drawableWidth(), window_->drawableHeight());
}

bool WindowSession::pumpEvents(engine::Runtime& runtime) {
    bool open = true;
    const Viewport view = viewport();
    runtime.platform().setScreen(view.screen());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit does not end the loop: the rest of the queue is still drained, and the layers are
        // offered this event too.
        if (event.type == SDL_QUIT) open = false;
        for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
            if ((*it)->handleEvent(event, runtime, view)) break;
    }
    return open;
}

void WindowSession::draw(engine::Runtime& runtime) {
    const Viewport view = viewport();
    runtime.platform().setScreen(view.screen());
    glViewport(0, 0, view.width, view.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (auto& layer : layers_)
        layer->draw(runtime, view);
}

}  // namespace app

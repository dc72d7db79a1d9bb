// What the desktop's window and the browser's canvas do alike through SDL: closing, the
// drawable's size, showing a frame (in the browser, the frame shows when its callback returns).

#include "app/window/gl_window.h"

#include <SDL.h>

namespace app {

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace app

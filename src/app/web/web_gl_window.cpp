// The window's browser backend: the page's canvas with a WebGL2 (OpenGL ES 3.0) context, sized
// to the canvas's CSS box times the device pixel ratio. Its pictures are the browser's own
// screenshots: readBackBuffer is left to the desktop's screenshot command, not built here.

#include <SDL.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>

#include "app/web/web_page.h"
#include "app/window/gl_window.h"

namespace app {

std::string GlWindow::open(const WindowOptions& options, std::unique_ptr<GlWindow>& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fmt::format("cannot draw: the page's canvas is missing ({})", SDL_GetError());
    std::unique_ptr<GlWindow> window(new GlWindow);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const PageSize page = pageSize();
    const int width = page.cssWidth > 0 ? page.cssWidth : options.width;
    const int height = page.cssHeight > 0 ? page.cssHeight : options.height;
    window->window_ =
        SDL_CreateWindow("Offroad Bus", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) return fmt::format("cannot draw: {}", SDL_GetError());
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_)
        return fmt::format("cannot draw: this browser gives no WebGL2 ({})", SDL_GetError());
    window->description_ =
        fmt::format("{} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    out = std::move(window);
    return {};
}

}  // namespace app

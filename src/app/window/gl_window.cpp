/*
 * Opens a desktop window with an OpenGL context and copies its drawn frame back to memory. Opening
 * goes in a fixed order: SDL's video, the context attributes, the window, the context, then GLEW's
 * function pointers, since each step needs the one before. A failure at any step returns a message
 * and leaves `out` as it was.
 */
#include "app/window/gl_window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <fmt/format.h>
#include <algorithm>

namespace app {

namespace {

std::string sdlError(std::string_view what) {
    return fmt::format("{}: {}", what, SDL_GetError());
}

}  // namespace

std::string GlWindow::open(const WindowOptions& options, std::unique_ptr<GlWindow>& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = SDL_GetError();
        return fmt::format(
            "cannot open a window: no display ({}); run play --headless "
            "--autopilot, or set DISPLAY",
            why.empty() ? "no video device" : why);
    }
    // From here each early return destroys `window`, whose destructor undoes whatever was made and
    // balances the SDL_InitSubSystem above.
    std::unique_ptr<GlWindow> window(new GlWindow);
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window->window_ =
        SDL_CreateWindow("Offroad Bus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) return sdlError("cannot open a window");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_)
        return sdlError("cannot draw: this display gives no OpenGL 3.3 core context");
    // Without this, GLEW may skip entry points that a core context does not list as extensions.
    glewExperimental = GL_TRUE;
    // A GLEW built for GLX gives GLEW_ERROR_NO_GLX_DISPLAY where there is no X display, as on
    // Wayland, so that status is let through.
    if (GLenum status = glewInit(); status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY)
        return fmt::format("cannot draw: the OpenGL functions did not load ({})",
                           reinterpret_cast<const char*>(glewGetErrorString(status)));
    // glewInit may leave a harmless error behind in a core context.
    while (glGetError() != GL_NO_ERROR) {
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    window->description_ =
        fmt::format("{} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    out = std::move(window);
    return {};
}

FrameImage GlWindow::readBackBuffer() const {
    FrameImage image;
    image.width = drawableWidth();
    image.height = drawableHeight();
    std::vector<uint8_t> bottomUp(size_t(image.width) * size_t(image.height) * 3);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 pads rows: at width 5 a row of 15 bytes would take 16 and overrun
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const size_t row = size_t(image.width) * 3;
    // OpenGL's first row is the bottom one, so rows are copied in reverse: at height 3, output row
    // 0 comes from row 2.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.begin() + ptrdiff_t(size_t(image.height - 1 - y) * row), row,
                    image.rgb.begin() + ptrdiff_t(size_t(y) * row));
    return image;
}

}  // namespace app

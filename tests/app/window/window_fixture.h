#pragma once

// A hidden window for tests that need one, and what they need to look at its pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/window/gl_window.h"
#include "app/window/window_session.h"

namespace app::test {

// Empty, or why there is no window (the test then skips with it).
inline WindowOptions hiddenWindow(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.visible = false;
    options.vsync = false;
    return options;
}

inline std::string openTestWindow(std::unique_ptr<WindowSession>& out, int width = 1280,
                                  int height = 720) {
    return WindowSession::open(hiddenWindow(width, height), out);
}

// A bare GL window with no layers, for drawing one part of the view; empty, or why not.
inline std::string openTestGlWindow(std::unique_ptr<GlWindow>& out, int width = 320,
                                    int height = 180) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return "no display (run under scripts/with-display)";
    return GlWindow::open(hiddenWindow(width, height), out);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb pixelAt(const FrameImage& image, int x, int y) {
    const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

inline int colourDistance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace app::test

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace app {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool visible = true;  // a hidden window still draws (screenshots)
    bool vsync = true;    // drawing paced by the display's refresh
};

// The pixels of one drawn frame, rows from the top, three bytes (RGB) a pixel.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// A desktop window with an OpenGL 3.3 core context, current on the calling thread.
class GlWindow {
  public:
    // Empty on success, or one line a person can read: no display, no OpenGL 3.3, ...
    [[nodiscard]] static std::string open(const WindowOptions& options,
                                          std::unique_ptr<GlWindow>& out);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    [[nodiscard]] void* glContext() const { return context_; }
    // The size of the drawable in pixels (it may differ from the window's size in points).
    [[nodiscard]] int drawableWidth() const;
    [[nodiscard]] int drawableHeight() const;
    // The renderer and version the driver reports, for the log.
    [[nodiscard]] const std::string& glDescription() const { return description_; }

    // Reads the back buffer (call before swap).
    [[nodiscard]] FrameImage readBackBuffer() const;
    void swap();

  private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

}  // namespace app

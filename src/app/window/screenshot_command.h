#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/options.h"

namespace CLI {
class App;
}

namespace app {

struct ScreenshotOptions {
    std::filesystem::path scenario;
    std::filesystem::path out;
    int width = 1280;
    int height = 720;
    bool show = false;  // a shown window instead of a hidden one
    std::filesystem::path dataDir;
};

// The window sizes a screenshot takes, each side in pixels.
inline constexpr int kSmallestSide = 320;
inline constexpr int kLargestSide = 3840;

// Reads "WxH"; empty on success, else what was expected.
[[nodiscard]] std::string parseWindowSize(const std::string& text, int& width, int& height);

// Adds `screenshot --scenario FILE --out FILE.png [--size WxH] [--show]`.
void addScreenshotCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

// Plays the scenario in a window, drawing every frame, and writes the last frame drawn as a
// PNG. Returns 0 when it was written, 1 when the scenario failed or nothing could be drawn or
// written.
[[nodiscard]] int takeScreenshot(const ScreenshotOptions& options, std::ostream& out,
                                 std::ostream& err);

}  // namespace app

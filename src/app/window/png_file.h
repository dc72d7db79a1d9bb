#pragma once

#include <filesystem>
#include <string>

#include "app/window/gl_window.h"

namespace app {

// Writes a drawn frame as an 8-bit RGB PNG. Empty on success, or why not (naming the file).
[[nodiscard]] std::string writePng(const std::filesystem::path& file, const FrameImage& image);

// Reads a PNG into RGB rows from the top. Empty on success, or why not (naming the file).
[[nodiscard]] std::string readPng(const std::filesystem::path& file, FrameImage& out);

// Why `file` cannot be written now (a missing or read-only folder, a folder in its place), or
// empty when it can.
[[nodiscard]] std::string unwritableReason(const std::filesystem::path& file);

}  // namespace app

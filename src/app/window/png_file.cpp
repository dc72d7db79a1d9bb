/*
 * Saves and loads pictures through libpng's simplified interface, and tells beforehand whether a
 * path can be written. Each function answers with an empty string on success or a sentence naming
 * the file, so callers test for emptiness.
 */
#include "app/window/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace app {

namespace fs = std::filesystem;

std::string writePng(const fs::path& file, const FrameImage& image) {
    // The size must match exactly: a 2 by 2 picture needs 12 bytes. libpng gets only a pointer, so
    // a shorter buffer would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != size_t(image.width) * size_t(image.height) * 3)
        return fmt::format("cannot write {}: the picture is empty", file.string());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // The 0 asks for no conversion to 8 bits, since the samples are 8-bit already. The positive
    // row stride means the first row is the top one.
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.rgb.data(), image.width * 3,
                                 nullptr)) {
        std::string why = png.message;
        png_image_free(&png);
        return fmt::format("cannot write {}: {}", file.string(), why);
    }
    return {};
}

std::string readPng(const fs::path& file, FrameImage& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return fmt::format("cannot read {}: {}", file.string(), png.message);
    // The format is set after the header is read and before the size is computed: it makes libpng
    // convert other kinds of PNG to RGB, and PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGB;
    FrameImage image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        std::string why = png.message;
        png_image_free(&png);
        return fmt::format("cannot read {}: {}", file.string(), why);
    }
    // The caller's picture is replaced only here, so a failed read leaves it as it was.
    out = std::move(image);
    return {};
}

std::string unwritableReason(const fs::path& file) {
    std::error_code ec;
    // The error code form keeps a missing file from throwing; it just counts as not existing.
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return fmt::format("{} is a folder", file.string());
    if (fs::exists(status)) {
        if (access(file.c_str(), W_OK) != 0)
            return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
        return {};
    }
    // A bare name such as "shot.png" has no parent path, so the current folder is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return fmt::format("cannot write {}: there is no folder {}", file.string(),
                           folder.string());
    if (access(folder.c_str(), W_OK) != 0)
        return fmt::format("cannot write {}: the folder {} is not writable ({})", file.string(),
                           folder.string(), std::strerror(errno));
    return {};
}

}  // namespace app

#pragma once

// Files that come from outside the program (scenes, scenarios, settings, journals, clips) are
// read whole through one door: only regular files, never more than their kind's limit.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr uintmax_t kKiB = uintmax_t(1) << 10;
inline constexpr uintmax_t kMiB = uintmax_t(1) << 20;

// The most bytes a kind of file may hold, and the kind's name in messages ("scene files").
struct FileLimit {
    uintmax_t bytes = 0;
    std::string_view kind;
};

struct OutsideFile {
    std::string bytes;
    // Why the file was refused, without its name: "not a regular file (a FIFO)", "larger than
    // the 64 MiB limit for scene files", "cannot be read: No such file or directory". Empty when
    // `bytes` holds the whole file.
    std::string problem;
};

// Opens `file` without waiting on a FIFO, checks the opened file itself (a regular file within
// the limit) and reads it, stopping as soon as it holds more than the limit, as a file still
// growing may. The descriptor is closed on exec, so a program started meanwhile never holds it.
[[nodiscard]] OutsideFile readOutsideFile(const std::filesystem::path& file,
                                          const FileLimit& limit);

// "64 MiB", "512 KiB", "100 bytes": a limit as its messages and documentation give it.
[[nodiscard]] std::string limitText(uintmax_t bytes);

}  // namespace engine

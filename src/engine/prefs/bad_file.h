#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

// The name a bad store file is moved to: `file` + ".bad-YYYYMMDD-HHMMSS" from `when`, with
// "-2", "-3", ... added for later attempts (attempt 1 has no counter).
[[nodiscard]] std::filesystem::path badFileName(const std::filesystem::path& file,
                                                const std::tm& when, int attempt);

struct MoveAsideResult {
    std::filesystem::path movedTo;  // empty when the file could not be moved
    std::string error;              // why not, or what went wrong with its companions
};

// Renames `file` to the first free badFileName() beside it, never replacing an existing file.
// Its -wal and -journal companions follow it under the new name (left where they are, SQLite
// would replay them into the fresh store); its -shm index is removed.
[[nodiscard]] MoveAsideResult moveAside(const std::filesystem::path& file, const std::tm& when);

}  // namespace engine

#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The store's files on disk, as the store decides how to open them.

[[nodiscard]] bool fileExists(const std::filesystem::path& path);

// No write permission for us, or none for anyone: a file the user made read-only is read-only
// even for a user the system lets write anywhere.
[[nodiscard]] bool isWritable(const std::filesystem::path& path);

// SQLite creates the -shm and -wal files with the store's own permissions and opens a -shm it
// cannot write read-only, which then fails every write. A session on a read-only store leaves
// them read-only; once the store is writable again this gives them its permissions back.
// Returns the files it changed, comma-separated (empty when none).
[[nodiscard]] std::string restoreCompanionModes(const std::filesystem::path& file);

// The SQLite URI that opens `file` as immutable: no lock, no -shm, no WAL read. Its path is
// absolute, and '%', '?' and '#' in it are escaped, so no file name can add a URI parameter.
[[nodiscard]] std::string immutableUri(const std::filesystem::path& file);

}  // namespace engine

#pragma once

#include <filesystem>

namespace engine {

// Renames `from` to `to` unless something already has that name: 0, or the errno (EEXIST when
// the name is taken). Never replaces what is there.
[[nodiscard]] int renameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to);

}  // namespace engine

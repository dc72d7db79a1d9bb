#pragma once

// What every fuzz target shares: the checks a reader's answer must pass, and a scratch folder
// for readers that take a path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// Ends the run as a crash, so that libFuzzer keeps the input: `what` broke a reader's promise.
[[noreturn]] void fail(std::string_view what);

// A refusal must name the file it refuses and give some reason after that name.
void requireRefusal(std::string_view message, std::string_view file);

[[nodiscard]] std::string_view text(const uint8_t* data, size_t size);
[[nodiscard]] std::span<const uint8_t> bytes(const uint8_t* data, size_t size);

// A folder of this process (TMPDIR or /tmp), removed when the process ends.
[[nodiscard]] const std::filesystem::path& scratchDir();
// Empties `dir` (creating it when missing).
void clearDir(const std::filesystem::path& dir);
// Writes `bytes` as `file`, replacing it.
void writeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

}  // namespace fuzz

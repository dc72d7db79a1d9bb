#pragma once

// A test's own folder under the system's temporary folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace support {

// Made empty at construction with a name no other test, run or binary shares (tests run side by
// side under ctest -j), and removed with everything in it when it goes out of scope.
class TempDir {
  public:
    // `label` starts the folder's name, to tell whose it is when one is left behind by a crash.
    explicit TempDir(std::string_view label = "test");
    ~TempDir();
    TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    // Writes `text` to the file `name` inside the folder (its folders made first); the file's
    // path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view text) const;

  private:
    std::filesystem::path path_;
};

// The whole content of a file, empty when it cannot be read.
[[nodiscard]] std::string readFile(const std::filesystem::path& file);

}  // namespace support

/*
 * Turns a fuzz target's raw input into views or files, and ends the process when a check fails.
 * The helpers here report their own errors through fail, which does not return, so targets need no
 * error handling around them. The scratch folder is made on the first scratchDir call and shared
 * by later ones, so a file written under a fixed name replaces the one from the previous input.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {

class ScratchDir {
  public:
    ScratchDir() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "offroad-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so pattern must be writable and holds the
        // real name afterwards. Testing ec first avoids making a folder from a relative pattern.
        if (ec || !mkdtemp(pattern.data())) fail("cannot make a scratch folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

void fail(std::string_view what) {
    // A string_view need not end in a null byte, so the length is passed as the precision.
    std::fprintf(stderr, "fuzz: %.*s\n", int(what.size()), what.data());
    std::fflush(stderr);
    __builtin_trap();
}

void requireRefusal(std::string_view message, std::string_view file) {
    const size_t at = message.find(file);
    if (at == std::string_view::npos)
        fail("a refusal does not name " + std::string(file) + ": " + std::string(message));
    const std::string_view after = message.substr(at + file.size());
    // Punctuation and digits alone are no reason: ":12:" after the name fails, ":12: bad" passes.
    if (std::none_of(after.begin(), after.end(), [](char c) { return std::isalpha(uint8_t(c)); }))
        fail("a refusal gives no reason after the file's name: " + std::string(message));
}

std::string_view text(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::span<const uint8_t> bytes(const uint8_t* data, size_t size) {
    return size == 0 ? std::span<const uint8_t>() : std::span<const uint8_t>(data, size);
}

const std::filesystem::path& scratchDir() {
    static const ScratchDir dir;
    return dir.path();
}

void clearDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    if (ec) fail("cannot empty " + dir.string() + ": " + ec.message());
}

void writeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing first flushes the buffer, so the test below also catches a late write error, as well
    // as a failed open.
    out.close();
    if (!out) fail("cannot write " + file.string());
}

}  // namespace fuzz

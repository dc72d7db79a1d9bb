/*
 * Creates a uniquely named folder, writes and reads files byte for byte, and deletes the tree with
 * its owner.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace support {

namespace fs = std::filesystem;

TempDir::TempDir(std::string_view label) {
    std::string pattern =
        (fs::temp_directory_path() / ("offroad-" + std::string(label) + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so path_ can be taken only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // Moved from: the folder now belongs to another object.
    if (path_.empty()) return;
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const fs::path& name, std::string_view text) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that did not open adds no characters, leaving text empty.
    text << in.rdbuf();
    return text.str();
}

}  // namespace support

/*
 * Checks and repairs the permissions of the store's files and builds the URI for an immutable
 * open. A failed system call is reported as a missing or unwritable file, not as an exception.
 */
#include "engine/prefs/store_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace engine {

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool isWritable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string restoreCompanionModes(const std::filesystem::path& file) {
    struct stat store {};
    if (::stat(file.c_str(), &store) != 0) return {};
    std::string done;
    for (const char* suffix : {"-shm", "-wal"}) {
        const std::filesystem::path companion = file.string() + suffix;
        struct stat info {};
        if (::stat(companion.c_str(), &info) != 0 || isWritable(companion)) continue;
        // The mask drops the file type bits: 0100644 becomes 0644. Writability is tested again
        // because the store's mode may still not let this user write.
        if (::chmod(companion.c_str(), store.st_mode & 07777) == 0 && isWritable(companion))
            done += (done.empty() ? "" : ", ") + companion.string();
    }
    return done;
}

std::string immutableUri(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    // An empty authority ("file://") before the path: a path that starts with "//" stays a path.
    std::string uri = "file://";
    // '%' is escaped too, or SQLite would decode a file name such as "a%20b" to "a b"; "a?b"
    // becomes "a%3fb".
    for (char c : absolute.string())
        uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    return uri + "?immutable=1";
}

}  // namespace engine

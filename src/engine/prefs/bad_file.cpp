/*
 * Renames a file to a time-stamped name beside it, trying numbered names while one is taken, and
 * takes its companion files along. The main file goes first because the name found for it also
 * names the companions; if it cannot be moved, they are left untouched. A companion's failure is
 * reported in error while movedTo stays set, so a non-empty error does not mean the main file
 * stayed.
 */
#include "engine/prefs/bad_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/support/rename_no_replace.h"

namespace engine {

namespace {

constexpr int kMaxAttempts = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

std::filesystem::path badFileName(const std::filesystem::path& file, const std::tm& when,
                                  int attempt) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    std::filesystem::path out = file;
    out += ".bad-";
    out += stamp;
    // The first attempt carries no number; the second ends in "-2".
    if (attempt > 1) out += "-" + std::to_string(attempt);
    return out;
}

MoveAsideResult moveAside(const std::filesystem::path& file, const std::tm& when) {
    MoveAsideResult result;
    // Starting at EEXIST lets the loop begin; any other error ends it at once.
    int rc = EEXIST;
    for (int attempt = 1; attempt <= kMaxAttempts && rc == EEXIST; ++attempt) {
        std::filesystem::path target = badFileName(file, when, attempt);
        rc = renameNoReplace(file, target);
        if (rc == 0) result.movedTo = target;
    }
    if (rc != 0) {
        result.error = "cannot rename " + file.string() + ": " +
                       (rc == EEXIST ? "every candidate name is taken" : std::strerror(rc));
        return result;
    }
    for (const char* companion : {"-wal", "-journal"}) {
        std::filesystem::path from = withSuffix(file, companion);
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        if (int moved = renameNoReplace(from, withSuffix(result.movedTo, companion)); moved != 0) {
            if (!result.error.empty()) result.error += "; ";
            result.error +=
                "cannot move " + from.string() + " (" + std::strerror(moved) + "), removed it";
            std::filesystem::remove(from, ec);
        }
    }
    std::error_code ec;
    // Deleted rather than moved: in SQLite's naming this is the shared-memory index, which can be
    // rebuilt from the "-wal" file.
    std::filesystem::remove(withSuffix(file, "-shm"), ec);
    return result;
}

}  // namespace engine

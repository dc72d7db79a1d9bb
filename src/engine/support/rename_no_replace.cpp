#include "engine/support/rename_no_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

#if defined(RENAME_NOREPLACE)

// Falls back to link + unlink on file systems without RENAME_NOREPLACE; both keep whatever
// already has the new name.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) return errno;
    return 0;
}

#else

// Without renameat2 (the browser's file system, which has no hard links either) the files belong
// to the one process of the page, so nothing can take the name between the look and the rename.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (access(to.c_str(), F_OK) == 0) return EEXIST;
    if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
    return 0;
}

#endif

}  // namespace engine

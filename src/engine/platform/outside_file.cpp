/*
 * Reads a whole file into memory under a byte limit, or returns a problem text and no bytes. The
 * path is opened once, and type, size and content all come from that descriptor, so replacing the
 * path midway cannot mix two files. The size check refuses early; the read loop applies the limit
 * again because the file may grow in between.
 */
#include "engine/platform/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor on every return path; a negative value from a failed open is skipped.
// Copies are deleted because two owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

const char* kindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string cannotRead(int error) {
    return std::string("cannot be read: ") + std::strerror(error);
}

std::string tooLarge(const FileLimit& limit) {
    return "larger than the " + limitText(limit.bytes) + " limit for " + std::string(limit.kind);
}

}  // namespace

// A unit is used only when it divides evenly: 1536 stays "1536 bytes".
std::string limitText(uintmax_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

OutsideFile readOutsideFile(const std::filesystem::path& file, const FileLimit& limit) {
    OutsideFile out;
    // Non-blocking only so that opening a FIFO with no writer returns at once; it changes
    // nothing for the regular files that are read.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        out.problem = cannotRead(errno);
        return out;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        out.problem = cannotRead(errno);
        return out;
    }
    if (!S_ISREG(status.st_mode)) {
        out.problem = std::string("not a regular file (") + kindOfNonRegular(status.st_mode) + ")";
        return out;
    }
    if (uintmax_t(status.st_size) > limit.bytes) {
        out.problem = tooLarge(limit);
        return out;
    }
    // One byte past the limit is room enough to see that the file grew beyond it.
    const size_t most = size_t(limit.bytes) + 1;
    // The extra byte lets an unchanged file finish without regrowing the buffer: 100 bytes get
    // 101, one read fills 100 and the next returns 0.
    out.bytes.resize(std::min(most, size_t(status.st_size) + 1));
    size_t held = 0;
    for (;;) {
        if (held == out.bytes.size()) {
            // With a limit of 100, most is 101, so a full buffer here proves the file is over the
            // limit.
            if (held >= most) {
                out.bytes.clear();
                out.problem = tooLarge(limit);
                return out;
            }
            out.bytes.resize(std::min(most, std::max<size_t>(held * 2, 4096)));
        }
        const ssize_t got = ::read(fd.get(), out.bytes.data() + held, out.bytes.size() - held);
        // A signal interrupted the read before any data arrived, so the same offset is tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.bytes.clear();
            out.problem = cannotRead(errno);
            return out;
        }
        if (got == 0) break;
        held += size_t(got);
    }
    out.bytes.resize(held);
    return out;
}

}  // namespace engine

// Reading a file of outside input: only a regular file, never more than its limit, even when
// its size on disk says otherwise.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/outside_file.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads ordinary, oversized and special files through readOutsideFile under small limits, and
// checks that it returns either all the bytes and no problem, or a problem text and no bytes.
// Files are made in a temporary folder; /proc supplies one whose reported size is wrong. The last
// test covers the wording of limits.
constexpr FileLimit kTestLimit{100, "test files"};

class OutsideFileTest : public ::testing::Test {
  protected:
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path file = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    support::TempDir temp_{"outside"};
    // Initialised from temp_, so it has to be declared after it.
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(OutsideFileTest, ReadsARegularFileUpToItsLimitWhole) {
    // Empty, one byte, and exactly the limit, which is still allowed. The NUL bytes show that the
    // content is not cut at a terminator.
    for (const std::string& bytes : {std::string(), std::string("x"), std::string(100, '\0')}) {
        SCOPED_TRACE(bytes.size());
        const OutsideFile read = readOutsideFile(write("f", bytes), kTestLimit);
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.bytes, bytes);
    }
}

TEST_F(OutsideFileTest, RefusesWhatIsNotARegularFileWithinTheLimit) {
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    // The link is followed: the problem names the device it leads to, one that never runs out of
    // bytes.
    fs::create_symlink("/dev/zero", dir_ / "zero");
    std::ofstream(dir_ / "sparse").close();
    // One byte over the limit.
    fs::resize_file(dir_ / "sparse", 101);
    struct Case {
        fs::path file;
        std::string problem;
    };
    for (const Case& c : {
             Case{dir_ / "fifo", "not a regular file (a FIFO)"},
             Case{dir_ / "folder", "not a regular file (a folder)"},
             Case{dir_ / "zero", "not a regular file (a character device)"},
             Case{dir_ / "sparse", "larger than the 100 bytes limit for test files"},
             Case{dir_ / "missing", "cannot be read: No such file or directory"},
         }) {
        SCOPED_TRACE(c.file);
        const OutsideFile read = readOutsideFile(c.file, kTestLimit);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes, "");
    }
}

// A file whose size on disk understates what it holds, as one still being written to does:
// procfs files say 0 bytes.
TEST_F(OutsideFileTest, TheLimitHoldsWhileReadingNotOnlyBefore) {
    struct stat status {};
    ASSERT_EQ(::stat("/proc/self/maps", &status), 0);
    ASSERT_EQ(status.st_size, 0);
    // The reported size of 0 passes any check made beforehand, so only counting while reading can
    // refuse this. What was read up to then is not returned.
    const OutsideFile read = readOutsideFile("/proc/self/maps", {16, "maps"});
    EXPECT_EQ(read.problem, "larger than the 16 bytes limit for maps");
    EXPECT_EQ(read.bytes, "");
    // The same file under a roomy limit is read, so it was the limit that refused it above.
    EXPECT_EQ(readOutsideFile("/proc/self/maps", {1 * kMiB, "maps"}).problem, "");
}

TEST(OutsideFileLimit, IsWrittenInTheLargestWholeUnit) {
    EXPECT_EQ(limitText(1), "1 byte");
    EXPECT_EQ(limitText(1000), "1000 bytes");
    EXPECT_EQ(limitText(512 * kKiB), "512 KiB");
    EXPECT_EQ(limitText(64 * kMiB), "64 MiB");
    // Not a whole number of MiB, so it falls back to KiB: 1024 + 1.
    EXPECT_EQ(limitText(kMiB + kKiB), "1025 KiB");
}

}  // namespace
}  // namespace engine

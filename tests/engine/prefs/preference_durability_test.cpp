/*
 * Checks when preference changes reach the file and what remains if a save fails or the process
 * dies. The tests with a WriteLock make commits fail and follow the pending changes through a
 * retry, a reset and a close. The last two tests fork a child that writes through its own store
 * and dies by SIGKILL. The child reports its progress through a pipe, and the parent reopens the
 * file and compares it with what was reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferenceDurabilityTest : public ::testing::Test {
  protected:
    PreferenceDurabilityTest() { log_.setEcho(false); }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // Must stay above dir_, which is initialised from it, since members are initialised in the
    // order they are declared.
    support::TempDir temp_{"prefs-durable"};
    const std::filesystem::path dir_ = temp_.path();
    Log log_;
};

// A second connection holding the write lock, so that the store's writes fail with
// SQLITE_BUSY once its busy timeout runs out (file modes would not stop a root test run).
class WriteLock {
  public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would take none until its first
        // statement needs it.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    // A null db_ marks the lock as already released, so the destructor can run after an explicit
    // call.
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::vector<std::string> warnings(const Log& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
}

TEST_F(PreferenceDurabilityTest, WritesWaitForTheCommitAndReadBackAtOnce) {
    auto store = PreferenceStore::open(file(), log_);
    store->setInt("Cash", 1000);
    store->setInt("Car1", 1);
    EXPECT_EQ(store->getInt("Cash"), 1000);
    EXPECT_EQ(store->unsavedChanges(), 2u);
    EXPECT_FALSE(store->isSaved());
    // A second store on the same file sees what is committed there, not what the first one holds
    // in memory.
    EXPECT_FALSE(PreferenceStore::open(file(), log_)->hasKey("Cash"));
    EXPECT_TRUE(store->commit());
    EXPECT_TRUE(store->isSaved());
    EXPECT_EQ(PreferenceStore::open(file(), log_)->getInt("Car1"), 1);
}

TEST_F(PreferenceDurabilityTest, FailedCommitWarnsOnceKeepsItsChangesAndSavesLater) {
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 1);
        store->setString("LastClaimed", "before");
        ASSERT_TRUE(store->commit());
        WriteLock lock(file());
        store->setInt("Cash", 2);
        store->deleteKey("LastClaimed");
        EXPECT_FALSE(store->commit());
        // The second failure in a row raises the failure count but adds no second warning.
        EXPECT_FALSE(store->commit());
        ASSERT_EQ(warnings(log_).size(), 1u);
        EXPECT_NE(warnings(log_)[0].find(file().string()), std::string::npos);
        EXPECT_NE(warnings(log_)[0].find("database is locked"), std::string::npos);
        EXPECT_EQ(store->failedCommits(), 2u);
        EXPECT_EQ(store->getInt("Cash"), 2);
        EXPECT_FALSE(store->hasKey("LastClaimed"));
        // One overwritten key and one deleted key. The deletion has to stay pending like a value,
        // or the old text would come back from the file after a later save.
        EXPECT_EQ(store->unsavedChanges(), 2u);

        lock.release();
        store->setInt("Policy", 1);
        // This commit carries the two changes kept from the failed ones together with Policy.
        EXPECT_TRUE(store->commit());
        EXPECT_TRUE(store->isSaved());
    }
    auto store = PreferenceStore::open(file(), log_);
    EXPECT_EQ(store->getInt("Cash"), 2);
    EXPECT_FALSE(store->hasKey("LastClaimed"));
    EXPECT_EQ(store->getInt("Policy"), 1);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(warnings(log_).size(), 1u);
}

TEST_F(PreferenceDurabilityTest, FailedResetReachesTheFileBeforeLaterWrites) {
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 5);
        store->setInt("Levels1", 1);
        // Puts rows into the file that the reset below has to remove. Without them a lost reset
        // would go unnoticed.
        ASSERT_TRUE(store->commit());
        {
            WriteLock lock(file());
            // The reset has to stay pending along with its place in the order. If it were dropped,
            // Cash and Levels1 would survive in the file; if it ran after the later writes,
            // Levels0 would be lost.
            store->deleteAll();
            store->setInt("Levels0", 1);
            EXPECT_FALSE(store->commit());
        }
        store->setInt("OnceAdded", 1);
        EXPECT_TRUE(store->commit());
    }
    auto store = PreferenceStore::open(file(), log_);
    std::vector<PrefEntry> entries = store->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Levels0");
    EXPECT_EQ(entries[1].key, "OnceAdded");
}

TEST_F(PreferenceDurabilityTest, ChangesStillUnsavedAreWrittenOnClose) {
    {
        auto store = PreferenceStore::open(file(), log_);
        // Declared after the store and so destroyed before it: the lock is gone when the store
        // closes and writes its changes. Swapping the two lines would make that last write fail.
        WriteLock lock(file());
        store->setFloat("soundvolume", 0.3f);
        EXPECT_FALSE(store->commit());
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(PreferenceStore::open(file(), log_)->getFloat("soundvolume"), 0.3f);
}

TEST_F(PreferenceDurabilityTest, ChangesThatCannotBeSavedByCloseAreCountedOnce) {
    auto store = PreferenceStore::open(file(), log_);
    WriteLock lock(file());
    store->setInt("Cash", 8);
    store->setInt("Car1", 1);
    EXPECT_FALSE(store->commit());
    // A second change to the same key replaces the first, so the error below counts two changes,
    // Cash and Car1, and not three.
    store->setInt("Cash", 9);
    EXPECT_FALSE(store->commit());
    // Closes the store while the lock is still held, so its last attempt to save fails as well.
    store.reset();
    EXPECT_EQ(warnings(log_).size(), 1u);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("2 change(s) were not saved to " + file().string()),
              std::string::npos)
        << errors()[0];
}

// A process killed at any step of a commit: before its rows, between them, or before COMMIT
// returns, leaves the store as the previous commit left it; killed after, as this one.
TEST_F(PreferenceDurabilityTest, AKillInsideACommitKeepsAllOfItOrNone) {
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 5000);
        ASSERT_TRUE(store->commit());
    }
    const std::vector<std::string> keys = {"Day0", "clicked", "LastClaimed", "lastClaimedDay",
                                           "Cash"};
    // Each turn kills one step later. The loop has no upper bound of its own and ends when a child
    // gets through its commit without reaching the chosen step.
    for (size_t killAt = 1;; ++killAt) {
        SCOPED_TRACE("kill at step " + std::to_string(killAt));
        const fs::path copy = dir_ / "copy.sqlite";
        // Leftover companions from the child killed in the previous turn would otherwise be
        // applied to the fresh copy.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::error_code ec;
            fs::remove(copy.string() + suffix, ec);
        }
        fs::copy_file(file(), copy);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Log childLog;
            childLog.setEcho(false);
            auto store = PreferenceStore::open(copy, childLog);
            size_t steps = 0;
            store->setSaveObserver([&](SaveStep step, std::string_view) {
                // Earlier steps pass. At the chosen one the child sends a byte saying whether the
                // commit step was reached, then kills itself, so no destructor gets to save
                // anything. The byte stays readable in the pipe after the child is dead.
                if (++steps < killAt) return;
                char kind = step == SaveStep::Commit ? 'c' : 'w';
                if (write(pipeFds[1], &kind, 1) != 1) _exit(3);
                kill(getpid(), SIGKILL);
            });
            store->setInt("Day0", 1);
            store->setInt("clicked", 0);
            store->setString("LastClaimed", "2026-12-31 06:00:00");
            store->setInt("lastClaimedDay", 0);
            store->setInt("Cash", store->getInt("Cash") + 1000);
            store->commit();
            // Leaves without running destructors or returning into the test runner, of which the
            // child holds a copy.
            _exit(0);
        }
        // The parent has to close its own write end. Otherwise the read below would wait forever
        // on a child that exits without sending a byte.
        close(pipeFds[1]);
        char kind = 0;
        const bool killed = read(pipeFds[0], &kind, 1) == 1;
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!killed) {
            // Five keys make five writes and five rows, and the commit makes step 11, so 12 is the
            // first step that is never reached.
            EXPECT_EQ(killAt, 2 * keys.size() + 2) << "steps: writes, rows and the commit";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        auto store = PreferenceStore::open(copy, log_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        const bool committed = kind == 'c';
        // The child adds 1000 to the 5000 saved before the loop. Cash is also the one key of the
        // five that exists without the child's commit.
        EXPECT_EQ(store->getInt("Cash"), committed ? 6000 : 5000);
        for (const std::string& key : keys)
            EXPECT_EQ(store->hasKey(key), committed || key == "Cash") << key;
    }
}

// Reads every value the child acknowledged so far; false once the child's end is closed.
bool readAcks(int fd, int32_t& last, int& count, int wanted) {
    // count and last carry over between calls, so wanted is a total and not a number for this
    // call. With a total of 0 nothing is read.
    while (count < wanted) {
        int32_t value = 0;
        ssize_t n = read(fd, &value, sizeof value);
        if (n == 0) return false;
        if (n != ssize_t(sizeof value)) {
            ADD_FAILURE() << "short read from the writer: " << n;
            return false;
        }
        last = value;
        ++count;
    }
    return true;
}

TEST_F(PreferenceDurabilityTest, KillingTheWriterLosesNoAcknowledgedWrite) {
    // The seed differs on each run and is put into the trace, so that a failing sequence of random
    // choices can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    constexpr int kRounds = 50;
    int32_t previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Some rounds start without a file, so that kills also land while it is created.
        if (round % 10 == 0) {
            for (const auto& entry : fs::directory_iterator(dir_))
                fs::remove(entry.path());
            previous = 0;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log childLog;
            childLog.setEcho(false);
            auto store = PreferenceStore::open(file(), childLog);
            // Continues from the saved value, so the numbers rise by one across rounds and the
            // parent can judge the file by comparing integers.
            for (int32_t value = store->getInt("k") + 1; value < 100'000'000; ++value) {
                store->setInt("k", value);
                store->commit();
                if (!store->isSaved()) _exit(2);
                // Sent after the store reports itself saved, so a number that arrives stands for a
                // write that must survive.
                if (write(fds[1], &value, sizeof value) != ssize_t(sizeof value)) _exit(3);
            }
            _exit(0);
        }
        close(fds[1]);
        int32_t last = previous;
        int count = 0;
        bool alive = readAcks(fds[0], last, count, std::uniform_int_distribution(0, 2000)(rng));
        // A short random pause lets the kill land at different points within a write.
        if (alive) usleep(std::uniform_int_distribution(0, 300)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Numbers sent before the kill may still wait in the pipe. They are read after the child
        // is gone, otherwise last would be too low and the upper bound below would fail.
        readAcks(fds[0], last, count, std::numeric_limits<int>::max());
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        log_.clearCapture();
        auto store = PreferenceStore::open(file(), log_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        int32_t saved = store->getInt("k");
        // The child may die after its commit but before sending the number. If 120 was the last
        // number received, the file may hold 120 or 121.
        EXPECT_GE(saved, last);
        EXPECT_LE(saved, last + 1) << "more than the one write in flight was saved";
        // Becomes the lower bound for the next round, which may be killed before it acknowledges
        // anything.
        previous = saved;
    }
}

}  // namespace
}  // namespace engine

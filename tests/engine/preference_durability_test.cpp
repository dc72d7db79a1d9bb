/*
 * Checks that a preference store keeps the changes it could not write and that a killed process
 * loses no write it had reported as saved. The lock tests take the database's write lock from a
 * second connection, change preferences, and then look at the captured errors, at isSaved() and,
 * in some, at what a reopened store reads. The last test forks a writer that sends each value
 * through a pipe once the store calls it saved, kills it at a random moment and compares the
 * reopened store with the last value received.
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

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferenceDurabilityTest : public ::testing::Test {
  protected:
    PreferenceDurabilityTest() {
        dir_ = fs::temp_directory_path() / ("offroad-prefs-durable-" + std::to_string(getpid()) +
                                            "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        log_.setEcho(false);
    }
    ~PreferenceDurabilityTest() override {
        // Given an error code, remove_all reports a failed cleanup there; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    // Keeps the order of the log, so tests can count the failures and address them by position.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    fs::path dir_;
    Log log_;
};

// A second connection holding the write lock, so that the store's writes fail with
// SQLITE_BUSY once its busy timeout runs out (file modes would not stop a root test run).
class WriteLock {
  public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement and
        // leave the store free to write.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    // Clearing db_ turns a second call into a no-op, so a test can release early and the
    // destructor still runs.
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferenceDurabilityTest, FailedWriteIsLoggedKeptInMemoryAndSavedLater) {
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 1);
        store->setString("LastClaimed", "before");
        WriteLock lock(file());
        store->setInt("Cash", 2);
        store->deleteKey("LastClaimed");
        ASSERT_EQ(errors().size(), 2u);
        EXPECT_NE(errors()[0].find("\"Cash\""), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find("database is locked"), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[1].find("\"LastClaimed\""), std::string::npos) << errors()[1];
        EXPECT_EQ(store->getInt("Cash"), 2);
        EXPECT_FALSE(store->hasKey("LastClaimed"));
        EXPECT_FALSE(store->isSaved());

        lock.release();
        // Writing an unrelated key carries the earlier failures along: the reopened store below
        // finds Cash at 2 and LastClaimed gone.
        store->setInt("Policy", 1);
        EXPECT_TRUE(store->isSaved());
        EXPECT_EQ(errors().size(), 2u);
    }
    auto store = PreferenceStore::open(file(), log_);
    EXPECT_EQ(store->getInt("Cash"), 2);
    EXPECT_FALSE(store->hasKey("LastClaimed"));
    EXPECT_EQ(store->getInt("Policy"), 1);
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(PreferenceDurabilityTest, AKeyInAnErrorLineIsQuotedSoItCannotForgeALine) {
    auto store = PreferenceStore::open(file(), log_);
    WriteLock lock(file());
    store->setInt("Cash\nerror: prefs: \"forged\"", 2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].find('\n'), std::string::npos) << errors()[0];
    // Searching backwards from position 0 can only match at the start; the rest of the line names
    // the file, which differs from run to run.
    EXPECT_EQ(
        errors()[0].rfind("prefs: cannot save \"Cash\\nerror: prefs: \\\"forged\\\"\" to ", 0), 0u)
        << errors()[0];
}

TEST_F(PreferenceDurabilityTest, FailedResetReachesTheFileBeforeLaterWrites) {
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 5);
        store->setInt("Levels1", 1);
        {
            WriteLock lock(file());
            store->deleteAll();
            store->setInt("Levels0", 1);
        }
        EXPECT_EQ(errors().size(), 2u);
        EXPECT_FALSE(store->isSaved());
        store->setInt("OnceAdded", 1);
        EXPECT_TRUE(store->isSaved());
    }
    auto store = PreferenceStore::open(file(), log_);
    std::vector<PrefEntry> entries = store->entries();
    // A lost reset would leave Cash and Levels1 here as well, and a reset applied after the
    // waiting Levels0 would have removed that key.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Levels0");
    EXPECT_EQ(entries[1].key, "OnceAdded");
}

TEST_F(PreferenceDurabilityTest, ChangesStillUnsavedAreWrittenOnClose) {
    {
        auto store = PreferenceStore::open(file(), log_);
        {
            // The inner scope drops the lock before the store is closed, so the close can still
            // write the value.
            WriteLock lock(file());
            store->setFloat("soundvolume", 0.3f);
        }
        EXPECT_EQ(errors().size(), 1u);
    }
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(PreferenceStore::open(file(), log_)->getFloat("soundvolume"), 0.3f);
}

TEST_F(PreferenceDurabilityTest, ChangesThatCannotBeSavedByCloseAreReported) {
    auto store = PreferenceStore::open(file(), log_);
    WriteLock lock(file());
    store->setInt("Cash", 8);
    // The lock is still held here, so closing fails too and adds the second error.
    store.reset();
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[1].find("1 change"), std::string::npos) << errors()[1];
}

// Reads every value the child acknowledged so far; false once the child's end is closed.
bool readAcks(int fd, int32_t& last, int& count, int wanted) {
    while (count < wanted) {
        int32_t value = 0;
        // A pipe passes a write this small whole or not at all, so even a killed writer leaves no
        // partial value.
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
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    constexpr int kRounds = 50;
    int32_t previous = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Some rounds start without a file, so that kills also land while it is created.
        if (round % 10 == 0) {
            // Empties the whole directory, since SQLite may keep a journal beside the database.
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
            for (int32_t value = store->getInt("k") + 1; value < 100'000'000; ++value) {
                store->setInt("k", value);
                // _exit skips destructors; a normal exit path could run the fixture's cleanup in
                // the child and delete the directory the parent still uses.
                if (!store->isSaved()) _exit(2);
                if (write(fds[1], &value, sizeof value) != ssize_t(sizeof value)) _exit(3);
            }
            _exit(0);
        }
        // While the parent kept its own copy of the write end, reading would never report the end
        // of the pipe.
        close(fds[1]);
        // A writer killed before its first acknowledgement must still hold what the last round
        // left.
        int32_t last = previous;
        int count = 0;
        bool alive = readAcks(fds[0], last, count, std::uniform_int_distribution(0, 2000)(rng));
        if (alive) usleep(std::uniform_int_distribution(0, 300)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Acknowledgements sent before the kill may still sit in the pipe, and they count as
        // promises too.
        readAcks(fds[0], last, count, std::numeric_limits<int>::max());
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        log_.clearCapture();
        auto store = PreferenceStore::open(file(), log_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        int32_t saved = store->getInt("k");
        EXPECT_GE(saved, last);
        // With 500 as the last acknowledged value, 501 may have been saved but not yet sent; 502
        // is not started before 501 is sent.
        EXPECT_LE(saved, last + 1) << "more than the one write in flight was saved";
        previous = saved;
    }
}

}  // namespace
}  // namespace engine

// The store on files it may not write: a read-only save plays as it is and says so, and what a
// read-only session leaves beside the store does not stop later sessions from saving.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferenceReadOnlyTest : public ::testing::Test {
  protected:
    PreferenceReadOnlyTest() {
        log_.setEcho(false);
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Cash", 9225);
        store->setString("LastClaimed", "2026-12-30 10:00:00");
        EXPECT_TRUE(store->commit());
    }
    ~PreferenceReadOnlyTest() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
    }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    std::vector<std::string> lines(LogLevel level) const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level == level) out.push_back(line.text);
        return out;
    }

    static fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions(); }

    static void makeReadOnly(const fs::path& path) {
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    support::TempDir temp_{"prefs-read-only"};
    const std::filesystem::path dir_ = temp_.path();
    Log log_;
};

TEST_F(PreferenceReadOnlyTest, AReadOnlyFolderPlaysFromTheSaveSaysSoAndCountsWhatIsLost) {
    makeReadOnly(file());
    makeReadOnly(dir_);
    log_.clearCapture();
    {
        auto store = PreferenceStore::open(file(), log_);
        EXPECT_TRUE(store->isReadOnly());
        EXPECT_EQ(store->getInt("Cash"), 9225);
        EXPECT_EQ(store->getString("LastClaimed"), "2026-12-30 10:00:00");
        ASSERT_EQ(lines(LogLevel::Warning).size(), 1u);
        EXPECT_NE(lines(LogLevel::Warning)[0].find(file().string() + " is read-only"),
                  std::string::npos)
            << lines(LogLevel::Warning)[0];
        EXPECT_TRUE(lines(LogLevel::Error).empty()) << lines(LogLevel::Error)[0];
        store->setInt("Cash", 10225);
        store->setInt("Day0", 1);
        EXPECT_EQ(store->getInt("Cash"), 10225);
        EXPECT_FALSE(store->commit());
        EXPECT_FALSE(store->commit());
        EXPECT_FALSE(store->isSaved());
        EXPECT_EQ(store->failedCommits(), 0u);
    }
    EXPECT_EQ(lines(LogLevel::Warning).size(), 1u);
    ASSERT_EQ(lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(lines(LogLevel::Error)[0].find("2 change(s) were not saved"), std::string::npos)
        << lines(LogLevel::Error)[0];
    EXPECT_EQ(names(), std::vector<std::string>{"prefs.sqlite"}) << "nothing made beside it";
}

// The read-only open goes through an SQLite URI: a folder name with URI characters in it is
// still the folder's name.
TEST_F(PreferenceReadOnlyTest, AReadOnlyFolderWithUriCharactersInItsNameIsReadAsNamed) {
    const fs::path odd = dir_ / "a?mode=rwc#b%41";
    fs::create_directories(odd);
    fs::copy_file(file(), odd / "prefs.sqlite");
    makeReadOnly(odd / "prefs.sqlite");
    makeReadOnly(odd);
    log_.clearCapture();
    auto store = PreferenceStore::open(odd / "prefs.sqlite", log_);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_EQ(store->getInt("Cash"), 9225);
    EXPECT_TRUE(lines(LogLevel::Error).empty()) << lines(LogLevel::Error)[0];
    fs::permissions(odd, fs::perms::owner_all);
}

// A store whose WAL still holds commits (a session killed before its checkpoint) is read with
// them, also read-only.
TEST_F(PreferenceReadOnlyTest, AReadOnlyStoreIsReadWithTheCommitsItsWalHolds) {
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    {
        auto store = PreferenceStore::open(file(), log_);
        store->setInt("Car1", 1);
        ASSERT_TRUE(store->commit());
        // The files as a kill would leave them: the commit in the WAL, not yet in the store.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(file().string() + suffix, copy / ("prefs.sqlite" + std::string(suffix)));
    }
    const fs::path copied = copy / "prefs.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"})
        makeReadOnly(copied.string() + suffix);
    log_.clearCapture();
    auto store = PreferenceStore::open(copied, log_);
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_EQ(store->getInt("Car1"), 1);
    EXPECT_EQ(store->getInt("Cash"), 9225);
    EXPECT_TRUE(lines(LogLevel::Error).empty()) << lines(LogLevel::Error)[0];
}

// SQLite gives the -shm and -wal files the store's own mode; a read-only session leaves them so,
// and a -shm that cannot be written makes every later write fail.
TEST_F(PreferenceReadOnlyTest, CompanionsLeftReadOnlyGetTheStoresModeBackOnceItIsWritable) {
    const fs::perms writable = modeOf(file());
    makeReadOnly(file());
    {
        auto store = PreferenceStore::open(file(), log_);
        EXPECT_TRUE(store->isReadOnly());
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = file().string() + suffix;
        if (!fs::exists(companion)) std::ofstream(companion).flush();
        makeReadOnly(companion);
    }
    fs::permissions(file(), writable);
    log_.clearCapture();
    {
        auto store = PreferenceStore::open(file(), log_);
        EXPECT_FALSE(store->isReadOnly());
        ASSERT_EQ(lines(LogLevel::Warning).size(), 1u);
        EXPECT_NE(lines(LogLevel::Warning)[0].find("had been left read-only"), std::string::npos)
            << lines(LogLevel::Warning)[0];
        for (const char* suffix : {"-wal", "-shm"})
            EXPECT_EQ(modeOf(file().string() + suffix), writable) << suffix;
        store->setInt("Cash", 1);
        EXPECT_TRUE(store->commit()) << lines(LogLevel::Warning).back();
    }
    EXPECT_EQ(PreferenceStore::open(file(), log_)->getInt("Cash"), 1);
    EXPECT_TRUE(lines(LogLevel::Error).empty()) << lines(LogLevel::Error)[0];
}

}  // namespace
}  // namespace engine

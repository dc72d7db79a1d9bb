/*
 * Checks what opening a preference store does when the file in its place cannot be used: the file
 * is renamed with its bytes intact, an error names both paths, and an empty store takes over.
 * badFiles supplies a table of makers that each leave one broken file, and
 * expectMovedAsideAndFreshStore runs the same recovery check on each of them. Further tests cover
 * the quoting of row keys, repeated failures, and direct calls to the naming and moving functions.
 * Files live in the fixture's temporary directory, and its log captures the messages that the
 * checks count.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/bad_file.h"
#include "engine/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as a failure, so a missing file is
// noticed by comparing the result with the expected bytes.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the caller opens the file again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A failed ASSERT leaves this function but not the calling test, which goes on with the file as it
// is.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    // The connection is closed before the result of the statement is checked, so a failing
    // statement does not leave it open. The message text was copied beforehand because
    // sqlite3_free releases it.
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << text;
}

// The same seed gives the same bytes on each run, and different seeds give files that can be told
// apart.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(count, '\0');
    for (char& c : out)
        c = static_cast<char>(rng());
    return out;
}

// The helpers are public because the makers in badFiles are lambdas outside the class that call
// writeStore on the fixture.
class PreferenceBadFileTest : public ::testing::Test {
  public:
    PreferenceBadFileTest() { log_.setEcho(false); }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    // A real store with a few rows, closed cleanly.
    void writeStore() {
        // A log of its own keeps messages from this setup out of log_, whose errors are counted.
        Log quiet;
        quiet.setEcho(false);
        auto store = PreferenceStore::open(file(), quiet);
        // The SQL in badFiles changes these three rows by name. If a key is renamed here alone,
        // the UPDATE matches no row and the file stays good. There is no commit call: the pending
        // changes are written when the store is destroyed.
        store->setInt("Cash", 1500);
        store->setFloat("soundvolume", 0.25f);
        store->setString("LastClaimed", "12/22/2026 10:00:00");
        for (int i = 0; i < 40; ++i)
            store->setInt("Levels" + std::to_string(i), 1);
    }

    // The companions carry the same prefix as the moved database and would be counted as further
    // bad files, so they are left out. Directory order is unspecified, hence the sort.
    std::vector<fs::path> movedFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.sqlite.bad-") && !companion) out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    // Opens the bad file and checks the whole recovery: moved aside under the name the error
    // gives, bytes kept, an empty working store left in its place.
    void expectMovedAsideAndFreshStore() {
        // Read before opening, because opening moves the file away.
        std::string original = readBytes(file());
        log_.clearCapture();
        {
            // The inner block destroys the store, which writes Cash, before the file is opened a
            // second time below.
            auto store = PreferenceStore::open(file(), log_);
            EXPECT_TRUE(store->entries().empty());
            EXPECT_TRUE(store->isSaved());
            store->setInt("Cash", 77);
        }
        std::vector<fs::path> moved = movedFiles();
        ASSERT_EQ(moved.size(), 1u);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(moved[0].string()), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find(file().string()), std::string::npos) << errors()[0];
        EXPECT_EQ(readBytes(moved[0]), original);

        log_.clearCapture();
        auto store = PreferenceStore::open(file(), log_);
        // A silent second open shows that the replacement is itself accepted as a good store. The
        // single entry shows that nothing of the bad file was carried over.
        EXPECT_TRUE(log_.lines().empty());
        EXPECT_EQ(store->getInt("Cash"), 77);
        EXPECT_EQ(store->entries().size(), 1u);
    }

    support::TempDir temp_{"prefs-bad"};
    const std::filesystem::path dir_ = temp_.path();
    Log log_;
};

// A named way to produce an unusable file at the given path. The name goes into the test trace, so
// a failure tells which case it belongs to.
struct BadFile {
    const char* name;
    std::function<void(PreferenceBadFileTest&, const fs::path&)> make;
};

std::vector<BadFile> badFiles() {
    using T = PreferenceBadFileTest;
    // The SQL is captured by value because the returned maker outlives this call.
    auto storeThen = [](std::string sql) {
        return [sql](T& t, const fs::path& file) {
            t.writeStore();
            runSql(file, sql);
        };
    };
    // A good store with one byte of its file header changed.
    auto headerByte = [](size_t offset, char value) {
        return [offset, value](T& t, const fs::path& file) {
            t.writeStore();
            std::string bytes = readBytes(file);
            bytes[offset] = value;
            writeBytes(file, bytes);
        };
    };
    // The numbers sit just past what the store can hold: 3000000000 exceeds the int32 maximum of
    // 2147483647, and 1e300 exceeds the largest float. 0.1 as a double changes when narrowed to
    // float, unlike the 0.25 that writeStore saves. In the SQLite header, bytes 18 and 19 are the
    // write and read versions, and byte 47 is the lowest byte of the schema format number.
    return {
        {"random bytes", [](T&, const fs::path& f) { writeBytes(f, randomBytes(5000, 1)); }},
        {"text file", [](T&, const fs::path& f) { writeBytes(f, "Cash=100\n"); }},
        {"foreign database",
         [](T&, const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, points INT)"); }},
        {"foreign database with our table but no id",
         [](T&, const fs::path& f) {
             runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value)");
         }},
        {"truncated store",
         [](T& t, const fs::path& f) {
             t.writeStore();
             // The first half keeps its header, so the file still looks like a database, but later
             // pages are gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"store with damaged page",
         [](T& t, const fs::path& f) {
             t.writeStore();
             std::string bytes = readBytes(f);
             // With 4096-byte pages this starts 8 bytes into the second page, leaving the file
             // header and the start of that page readable. The size check keeps the loop inside a
             // shorter file.
             for (size_t i = 4096 + 8; i < 4096 + 200 && i < bytes.size(); ++i)
                 bytes[i] = '\x5a';
             writeBytes(f, bytes);
         }},
        {"unknown kind", storeThen("INSERT INTO prefs VALUES('odd', 9, 1)")},
        {"int out of range", storeThen("UPDATE prefs SET value = 3000000000 WHERE key = 'Cash'")},
        {"int stored as text", storeThen("UPDATE prefs SET value = '12' WHERE key = 'Cash'")},
        {"float stored as text",
         storeThen("UPDATE prefs SET value = 'loud' WHERE key = 'soundvolume'")},
        {"float that is not a float", storeThen("UPDATE prefs SET value = 0.1 WHERE key = "
                                                "'soundvolume'")},
        {"float out of range",
         storeThen("UPDATE prefs SET value = 1e300 WHERE key = 'soundvolume'")},
        {"text stored as blob",
         storeThen("UPDATE prefs SET value = x'00ff' WHERE key = 'LastClaimed'")},
        {"text stored as null",
         storeThen("UPDATE prefs SET value = NULL WHERE key = 'LastClaimed'")},
        {"newer schema version", storeThen("PRAGMA user_version = 2")},
        // What SQLite calls an unsupported file format: a database of a later SQLite.
        {"schema format number from a later SQLite", headerByte(47, 99)},
        {"file read version from a later SQLite", headerByte(19, 3)},
        {"file write version from a later SQLite", headerByte(18, 3)},
        {"other application id", storeThen("PRAGMA application_id = 12345")},
        {"extra table", storeThen("CREATE TABLE extra(x)")},
    };
}

TEST_F(PreferenceBadFileTest, EachBadFileIsMovedAsideAndAnEmptyStoreStarts) {
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        // The directory is emptied before each case because the check expects exactly one moved
        // file.
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove(entry.path());
        bad.make(*this, file());
        expectMovedAsideAndFreshStore();
    }
}

TEST_F(PreferenceBadFileTest, ABadRowKeyIsQuotedInTheError) {
    writeStore();
    // char(10) puts a real newline into the key. The expected text holds a backslash and an n
    // instead, so a key from a bad file cannot start a line of its own in the log.
    runSql(file(), "INSERT INTO prefs VALUES('odd' || char(10) || 'error: x', 9, 1)");
    auto store = PreferenceStore::open(file(), log_);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("(row \"odd\\nerror: x\": unknown kind 9)"), std::string::npos)
        << errors()[0];
}

TEST_F(PreferenceBadFileTest, TwoBadFilesInARowAreBothKept) {
    const std::string first = randomBytes(3000, 2);
    const std::string second = randomBytes(3000, 3);
    // Both files can be moved within the same second, where the time in the name does not tell
    // them apart, so the second must not overwrite the first.
    for (const std::string* bytes : {&first, &second}) {
        writeBytes(file(), *bytes);
        auto store = PreferenceStore::open(file(), log_);
        EXPECT_TRUE(store->isSaved());
    }
    std::vector<fs::path> moved = movedFiles();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
    EXPECT_NE(std::find(contents.begin(), contents.end(), first), contents.end());
    EXPECT_NE(std::find(contents.begin(), contents.end(), second), contents.end());
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(PreferenceBadFileTest, BadFileNameCarriesTimeAndCounter) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    // tm counts months from 0 and years from 1900, so 11 is December. Counter 1 adds no suffix,
    // while 3 adds "-3".
    when.tm_mon = 11;
    when.tm_mday = 23;
    when.tm_hour = 8;
    when.tm_min = 15;
    when.tm_sec = 0;
    EXPECT_EQ(badFileName("/d/prefs.sqlite", when, 1), "/d/prefs.sqlite.bad-20261223-081500");
    EXPECT_EQ(badFileName("/d/prefs.sqlite", when, 3), "/d/prefs.sqlite.bad-20261223-081500-3");
}

TEST_F(PreferenceBadFileTest, MoveAsideTakesTheNextFreeNameWithCompanions) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mday = 1;
    fs::path taken = badFileName(file(), when, 1);
    // Occupies the name with counter 1, so the move has to settle on counter 2 and leave this file
    // untouched.
    writeBytes(taken, "already here");
    writeBytes(file(), "bad store");
    // += appends to the file name itself, where / would start a new path component.
    writeBytes(fs::path(file()) += "-wal", "its wal");
    writeBytes(fs::path(file()) += "-shm", "its index");

    MoveAsideResult result = moveAside(file(), when);
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.movedTo, badFileName(file(), when, 2));
    EXPECT_EQ(readBytes(taken), "already here");
    EXPECT_EQ(readBytes(result.movedTo), "bad store");
    EXPECT_EQ(readBytes(fs::path(result.movedTo) += "-wal"), "its wal");
    EXPECT_FALSE(fs::exists(file()));
    // A companion left behind would sit beside the next database of this name, and SQLite would
    // take it as belonging to that one.
    EXPECT_FALSE(fs::exists(fs::path(file()) += "-wal"));
    EXPECT_FALSE(fs::exists(fs::path(file()) += "-shm"));
}

TEST_F(PreferenceBadFileTest, MissingFileCannotBeMoved) {
    // The file was never created. The failure comes back as text in the result, with an empty
    // target path.
    MoveAsideResult result = moveAside(file(), std::tm{});
    EXPECT_TRUE(result.movedTo.empty());
    EXPECT_NE(result.error.find(file().string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine

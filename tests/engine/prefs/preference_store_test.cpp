/*
 * Runs a typed key-value store through its whole life on disk: write values, let the store go,
 * open the same path again and compare. A test that needs saved state closes one store before it
 * opens the next, so the later reads come from the file and not from memory. The fixture gives the
 * tests a temporary folder and a captured log, and the log is checked as strictly as the values,
 * since a quiet run must leave it empty. Small helpers turn a variant into the matching typed
 * call, which lets tables of values drive the tests. The last tests cover stores with no usable
 * file behind them and a file that is still empty.
 */
#include "engine/prefs/preference_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Stores are locals of the test bodies and keep logging after open(), so log_ has to outlive them;
// as a fixture member it does.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Turning the echo off does not stop capture: lines() still returns what was logged, and the
    // tests read it from there.
    PreferenceStoreTest() { log_.setEcho(false); }

    // Each call opens the same path anew. Used as a temporary, as in open()->getInt("Cash"), the
    // store is closed again at the end of the statement.
    std::unique_ptr<PreferenceStore> open() { return PreferenceStore::open(file(), log_); }
    fs::path file() const { return dir_ / "prefs.sqlite"; }

    // Warnings are left out, so a test that expects silence checks log_.lines() instead.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : log_.lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

    support::TempDir temp_{"prefs-store"};
    // Initialised from temp_, so it must stay declared after it.
    const std::filesystem::path dir_ = temp_.path();
    Log log_;
};

// Floats compare by bits so that -0.0 and 0.1f must come back exactly; NaN only has to stay NaN.
void expectSameValue(const PrefValue& expected, const PrefValue& actual) {
    // A mismatch returns from this helper only and the calling test goes on. Stopping here keeps
    // std::get<float> below from throwing on a variant that holds another kind.
    ASSERT_EQ(expected.index(), actual.index());
    if (const auto* f = std::get_if<float>(&expected)) {
        float got = std::get<float>(actual);
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // With == a lost sign would pass, because -0.0f equals 0.0f although their bits are
            // 0x80000000 and 0.
            EXPECT_EQ(std::bit_cast<uint32_t>(*f), std::bit_cast<uint32_t>(got))
                << "expected " << *f << ", got " << got;
        }
    } else {
        EXPECT_EQ(expected, actual);
    }
}

// The kind is the one the reader asks for and need not be the saved one; the conversion tests
// depend on passing a different one.
PrefValue readAs(const PreferenceStore& store, const std::string& key, PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return store.getInt(key);
        case PrefKind::Float:
            return store.getFloat(key);
        case PrefKind::Text:
            return store.getString(key);
    }
    return {};
}

// A variant holds one alternative, so at most one of these lines runs, and the setter it calls
// decides the saved kind. An alternative added to PrefValue needs a line here, or it would be
// skipped without a failure.
void writeValue(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

const PrefValue kEmptyValues[] = {int32_t{0}, 0.0f, ""s};

TEST_F(PreferenceStoreTest, FreshStoreReadsEmptyValues) {
    auto store = open();
    // Opening alone creates the file, before any value is set.
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_TRUE(store->isSaved());
    EXPECT_EQ(store->file(), file());
    for (const char* key : {"Cash", "soundvolume", "LastClaimed", "Levels0", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->getInt(key), 0);
        EXPECT_EQ(store->getFloat(key), 0.0f);
        EXPECT_EQ(store->getString(key), "");
        EXPECT_FALSE(store->hasKey(key));
        // The getters give 0 or empty text for a missing key, so only hasKey() and kindOf() tell
        // it from a stored zero.
        EXPECT_EQ(store->kindOf(key), std::nullopt);
    }
    EXPECT_TRUE(store->entries().empty());
    // Reading a missing key is silent, unlike reading a key saved under another kind.
    EXPECT_TRUE(log_.lines().empty());
}

struct RoundTrip {
    std::string key;
    PrefValue value;
};

// Keys must be distinct, since the test expects as many entries as there are rows. The s suffix
// keeps the text after the zero byte in "control", which a plain literal would lose. Note that
// float min() is the smallest positive normal value; the most negative one is lowest().
const std::vector<RoundTrip> kRoundTrips = {
    {"Cash", int32_t{1000}},
    {"negative", int32_t{-25}},
    {"zero", int32_t{0}},
    {"int-min", std::numeric_limits<int32_t>::min()},
    {"int-max", std::numeric_limits<int32_t>::max()},
    {"soundvolume", 0.1f},
    {"third", 1.0f / 3.0f},
    {"negative-zero", -0.0f},
    {"float-min", std::numeric_limits<float>::min()},
    {"denormal", std::numeric_limits<float>::denorm_min()},
    {"float-max", std::numeric_limits<float>::max()},
    {"lowest", std::numeric_limits<float>::lowest()},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"LastClaimed", "12/23/2026 08:15:00"s},
    {"empty-text", ""s},
    {"quotes", "it's \"quoted\" `here`"s},
    {"injection", "'; DROP TABLE prefs; --"s},
    {"unicode", "Grüße, 日本語, 🚌"s},
    {"control", "line one\nline two\ttab\0nul inside"s},
    {"'; DROP TABLE prefs; --", int32_t{7}},
    {"", "empty key"s},
    {"key with spaces and \"quotes\"", 2.5f},
};

TEST_F(PreferenceStoreTest, EveryKindRoundTripsInMemoryAndAcrossReopen) {
    {
        auto store = open();
        for (const RoundTrip& c : kRoundTrips)
            writeValue(*store, c.key, c.value);
        // Reading starts only after every row is written, so a write that disturbed another key
        // would show.
        for (const RoundTrip& c : kRoundTrips) {
            SCOPED_TRACE(c.key);
            expectSameValue(c.value, readAs(*store, c.key, prefKindOf(c.value)));
        }
        EXPECT_TRUE(store->commit());
        EXPECT_TRUE(store->isSaved());
    }
    auto store = open();
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().text;
    std::vector<PrefEntry> entries = store->entries();
    ASSERT_EQ(entries.size(), kRoundTrips.size());
    // Keys are ordered by their bytes, which puts the empty key first.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.key < b.key; }));
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->kindOf(c.key), prefKindOf(c.value));
        expectSameValue(c.value, readAs(*store, c.key, prefKindOf(c.value)));
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const PrefEntry& e) { return e.key == c.key; });
        // Must stop the test here, because the lines below dereference the iterator.
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->kind, prefKindOf(c.value));
        expectSameValue(c.value, entry->value);
    }
}

TEST_F(PreferenceStoreTest, NullTextViewIsStoredAsEmptyText) {
    // The temporary store closes at the end of this statement without a commit() call, so closing
    // has to save. The view has a null data pointer, which SQLite would bind as NULL rather than
    // as empty text.
    open()->setString("LastClaimed", std::string_view{});
    auto store = open();
    EXPECT_TRUE(errors().empty());
    // The kind is the telling check: getString() would return empty text for a missing key too.
    EXPECT_EQ(store->kindOf("LastClaimed"), PrefKind::Text);
    EXPECT_EQ(store->getString("LastClaimed"), "");
}

// A value saved under another kind than the game reads (an outside edit): the read converts it
// when nothing is lost, warns once naming the key, and the saved value stays until written.
TEST_F(PreferenceStoreTest, OtherKindReadConvertsExactlyWarnsOnceAndKeepsTheValue) {
    struct Case {
        PrefValue saved;
        PrefKind read;
        PrefValue expected;
    };
    // Texts must be a number from first to last character, so " 9225" and "9225 coins" give 0, and
    // 99999999999 is above the int maximum of 2147483647. 16777217 is 2^24 + 1, which a float
    // cannot hold exactly, so it reads as 0.0f, while 5 reads as 5.0f. 3.0f is whole and reads as
    // 3, but 0.75f would lose its fraction. An int is not turned into text at all.
    const Case cases[] = {
        {"9225"s, PrefKind::Int, int32_t{9225}},
        {"-7"s, PrefKind::Int, int32_t{-7}},
        {"9225 coins"s, PrefKind::Int, int32_t{0}},
        {" 9225"s, PrefKind::Int, int32_t{0}},
        {"99999999999"s, PrefKind::Int, int32_t{0}},
        {"0.75"s, PrefKind::Float, 0.75f},
        {"five"s, PrefKind::Float, 0.0f},
        {int32_t{5}, PrefKind::Float, 5.0f},
        {int32_t{16777217}, PrefKind::Float, 0.0f},
        {3.0f, PrefKind::Int, int32_t{3}},
        {0.75f, PrefKind::Int, int32_t{0}},
        {int32_t{5}, PrefKind::Text, ""s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(prefKindName(prefKindOf(c.saved))) + " read as " +
                     std::string(prefKindName(c.read)));
        {
            auto store = open();
            // All cases share one file and one key, so each starts by emptying the store.
            store->deleteAll();
            writeValue(*store, "Cash", c.saved);
            ASSERT_TRUE(store->commit());
        }
        // Drops what the writing session logged, so the count below covers the reading session
        // alone.
        log_.clearCapture();
        {
            auto store = open();
            expectSameValue(c.expected, readAs(*store, "Cash", c.read));
            // The second read must give the same value without adding a second warning.
            expectSameValue(c.expected, readAs(*store, "Cash", c.read));
            ASSERT_EQ(log_.lines().size(), 1u);
            EXPECT_EQ(log_.lines()[0].level, LogLevel::Warning);
            EXPECT_NE(log_.lines()[0].text.find("\"Cash\" in " + file().string()),
                      std::string::npos)
                << log_.lines()[0].text;
        }
        // Opened once more to see that reading changed nothing on disk: the text "9225" read as
        // int is still text.
        EXPECT_EQ(open()->kindOf("Cash"), prefKindOf(c.saved));
    }
}

TEST_F(PreferenceStoreTest, OtherKindWriteReplacesAndSaysWhatItReplacedAfterAMisread) {
    {
        auto store = open();
        store->setString("Cash", "lots");
        // The newline in this key would split a log message in two, and its second half would look
        // like an error line of its own.
        store->setInt("Cash\nerror: forged", 1);
        store->setString("Cash\nerror: forged", "x");
        EXPECT_TRUE(log_.lines().empty()) << "a write of another kind alone says nothing";
        EXPECT_EQ(store->getInt("Cash"), 0);
        store->setInt("Cash", 100);
        EXPECT_EQ(store->getInt("Cash\nerror: forged"), 0);
    }
    // One line for reading "lots" as int, one for the int write that then replaces it, and one for
    // the misread of the second key. The store is already closed here, so anything logged on
    // closing would be counted as well.
    ASSERT_EQ(log_.lines().size(), 3u);
    EXPECT_NE(log_.lines()[1].text.find("\"Cash\" in " + file().string() +
                                        " is now written as int, replacing its saved text"),
              std::string::npos)
        << log_.lines()[1].text;
    for (const LogLine& line : log_.lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    auto store = open();
    EXPECT_EQ(store->kindOf("Cash"), PrefKind::Int);
    EXPECT_EQ(store->getInt("Cash"), 100);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllPersist) {
    {
        auto store = open();
        store->setInt("Cash", 10);
        store->setFloat("soundvolume", 1.0f);
        store->setString("LastClaimed", "yesterday");
        store->deleteKey("Cash");
        // Deleting a key that does not exist does nothing and logs nothing, as the empty log at
        // the end confirms.
        store->deleteKey("never-written");
        EXPECT_FALSE(store->hasKey("Cash"));
        EXPECT_EQ(store->getInt("Cash"), 0);
    }
    {
        auto store = open();
        EXPECT_FALSE(store->hasKey("Cash"));
        EXPECT_EQ(store->getFloat("soundvolume"), 1.0f);
        EXPECT_EQ(store->getString("LastClaimed"), "yesterday");
        store->deleteAll();
        EXPECT_TRUE(store->entries().empty());
        // Set after deleteAll() in the same session: the order must survive saving, so that the
        // reopened store holds this key and none of the earlier ones.
        store->setInt("Policy", 1);
    }
    auto store = open();
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->getInt("Policy"), 1);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, InMemoryStoreWritesNothingToDisk) {
    auto store = PreferenceStore::inMemory(log_);
    store->setInt("Cash", 3);
    store->setString("LastClaimed", "now");
    store->deleteKey("LastClaimed");
    EXPECT_EQ(store->getInt("Cash"), 3);
    EXPECT_FALSE(store->hasKey("LastClaimed"));
    EXPECT_FALSE(store->isSaved());
    EXPECT_TRUE(store->file().empty());
    // The folder belongs to the fixture and starts empty, so one stray file would show.
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, UnusablePathFallsBackToMemoryWithAnError) {
    // A regular file in place of the parent folder makes the path impossible to create whatever
    // the user's rights, which permission bits would not do for root.
    std::ofstream(dir_ / "not-a-dir") << "a file where a directory should be";
    fs::path unusable = dir_ / "not-a-dir" / "prefs.sqlite";
    auto store = PreferenceStore::open(unusable, log_);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(unusable.string()), std::string::npos) << errors()[0];
    store->setInt("Cash", 9);
    EXPECT_EQ(store->getInt("Cash"), 9);
    EXPECT_FALSE(store->isSaved());
    // The failure is reported once, on opening; later writes go to memory and add no further
    // error.
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(PreferenceStoreTest, DirectoryAtTheStorePathIsLeftAlone) {
    // The inner folder makes the directory non-empty, so the check below notices if it was
    // replaced, emptied or moved.
    fs::create_directories(file() / "inside");
    auto store = open();
    ASSERT_FALSE(errors().empty());
    EXPECT_NE(errors()[0].find(file().string()), std::string::npos) << errors()[0];
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    EXPECT_FALSE(store->isSaved());
    store->setFloat("soundvolume", 0.5f);
    EXPECT_EQ(store->getFloat("soundvolume"), 0.5f);
}

// A crash while the very first store is being created leaves an empty file; it holds nothing
// to keep, so it becomes the store instead of being moved aside.
TEST_F(PreferenceStoreTest, EmptyFileBecomesTheStore) {
    // Creates a file of zero bytes and closes it at once. The braces matter: with parentheses this
    // line would declare a function named file.
    std::ofstream{file()};
    {
        auto store = open();
        EXPECT_TRUE(store->isSaved());
        store->setInt("Cash", 4);
    }
    EXPECT_EQ(open()->getInt("Cash"), 4);
    EXPECT_TRUE(log_.lines().empty());
    // A single entry means that nothing was moved aside and that no -wal or -shm file outlived the
    // closed store.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace engine

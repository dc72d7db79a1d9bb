/*
 * Kills a writing process at random moments, round after round on the same file, and checks that
 * each key holds its last acknowledged write. writeFor derives key and value from a number alone,
 * so the parent can work out what the child wrote from the numbers in the pipe. startWriter forks
 * the child, readAcks collects its numbers, and a map from key to number carries the expectation
 * from one round to the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Depends on nothing but its argument, and unsigned arithmetic wraps, so parent and child get the
// same result. It scatters neighbouring numbers, so consecutive writes differ in kind, key and
// length.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15u;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

// Write number `seq` of the stream, a function of `seq` alone so that the test can tell from the
// acknowledged numbers what the writer wrote. Most writes go to a few keys over and over, the rest
// add a key; each value is unique to its write, and some texts span several pages.
std::pair<std::string, PrefValue> writeFor(uint32_t seq) {
    const uint64_t h = mix(seq);
    const char kindLetter = "ift"[h % 3];
    // The key starts with the letter of its kind, so a key never changes kind. In 95 of 100 cases
    // it is one of eight per kind, such as "i5"; otherwise the number itself makes it new.
    std::string key = (h >> 8) % 100 < 95 ? kindLetter + std::to_string((h >> 16) % 8)
                                          : std::string("new-") + kindLetter + std::to_string(seq);
    switch (h % 3) {
        case 0:
            // The multiplier is odd, so modulo 2^32 no two numbers give the same product.
            return {key, static_cast<int32_t>(seq * 2654435761u)};
        case 1:
            // Exact as long as the number stays below 2^24, the limit startWriter keeps. For
            // example, 3 gives -0.75 and 4 gives 1.
            return {key, static_cast<float>(seq) * (seq % 2 ? -0.25f : 0.25f)};
        default: {
            static constexpr std::string_view kPieces[] = {"a", " ", "\"", "\\", "\n", "é", "🚌"};
            // One text in ten may reach 5999 bytes, the others stay short. Pieces are added whole,
            // so a text can end up to three bytes past the length and no character is split.
            size_t length = (h >> 24) % 10 == 0 ? (h >> 32) % 6000 : (h >> 32) % 40;
            std::string text = "seq " + std::to_string(seq) + ":";
            for (uint64_t i = h; text.size() < length; i = mix(i))
                text += kPieces[i % std::size(kPieces)];
            return {key, text};
        }
    }
}

void apply(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// Asks for the kind first, so a missing key gives no value instead of a getter's default, and a
// value stored under the wrong kind compares as different.
std::optional<PrefValue> storedValue(const PreferenceStore& store, const std::string& key) {
    std::optional<PrefKind> kind = store.kindOf(key);
    if (!kind) return std::nullopt;
    switch (*kind) {
        case PrefKind::Int:
            return store.getInt(key);
        case PrefKind::Float:
            return store.getFloat(key);
        case PrefKind::Text:
            return store.getString(key);
    }
    return std::nullopt;
}

// Texts are cut short: the long ones would bury the failure.
std::string shown(const std::optional<PrefValue>& value) {
    if (!value) return "nothing";
    if (const auto* i = std::get_if<int32_t>(&*value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&*value)) return "float " + std::to_string(*f);
    return "text \"" + std::get<std::string>(*value).substr(0, 24) + "...\"";
}

class PreferenceKillTest : public ::testing::Test {
  protected:
    PreferenceKillTest() { log_.setEcho(false); }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    // Starts a writer of the stream from `first` on; it sends each number once its write returned.
    pid_t startWriter(uint32_t first, int& readEnd) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Log childLog;
            childLog.setEcho(false);
            auto store = PreferenceStore::open(file(), childLog);
            // A log line here means that the store did not open cleanly. The exit shows up in the
            // parent as a writer that was not killed by a signal.
            if (!childLog.lines().empty() || !store->isSaved()) _exit(2);
            for (uint32_t seq = first; seq < (1u << 24); ++seq) {
                auto [key, value] = writeFor(seq);
                apply(*store, key, value);
                store->commit();
                if (!store->isSaved()) _exit(3);
                if (write(fds[1], &seq, sizeof seq) != ssize_t(sizeof seq)) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);
        readEnd = fds[0];
        return child;
    }

    support::TempDir temp_{"prefs-kill"};
    const std::filesystem::path dir_ = temp_.path();
    Log log_;
};

// Reads acknowledgements until `wanted` have come or the writer's end is closed.
void readAcks(int fd, std::optional<uint32_t>& last, int wanted) {
    for (int count = 0; count < wanted; ++count) {
        uint32_t seq = 0;
        ssize_t n = read(fd, &seq, sizeof seq);
        if (n == 0) return;
        ASSERT_EQ(n, ssize_t(sizeof seq)) << "short read from the writer";
        last = seq;
    }
}

TEST_F(PreferenceKillTest, EveryKeyKeepsItsLastAcknowledgedWriteOfAMixedStream) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Each key's expected write; the write in flight at a kill may or may not have landed.
    std::map<std::string, uint32_t> expected;
    uint32_t next = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fd = -1;
        pid_t child = startWriter(next, fd);
        ASSERT_GT(child, 0);
        // Stays empty if no number arrives, which keeps that case apart from an acknowledged write
        // 0.
        std::optional<uint32_t> last;
        readAcks(fd, last, std::uniform_int_distribution(0, 1500)(rng));
        usleep(std::uniform_int_distribution(0, 300)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        readAcks(fd, last, std::numeric_limits<int>::max());
        close(fd);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        // With next at 10 and 14 as the last number received, writes 10 to 14 must be there and 15
        // was in flight. With no number received, next itself was.
        uint32_t inFlight = last ? *last + 1 : next;
        for (uint32_t seq = next; seq < inFlight; ++seq)
            expected[writeFor(seq).first] = seq;
        auto [flightKey, flightValue] = writeFor(inFlight);

        log_.clearCapture();
        auto store = PreferenceStore::open(file(), log_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos);
        // Values are unique to their write, so finding this one means that the write landed.
        // Otherwise the key must still hold its earlier write or be absent.
        if (storedValue(*store, flightKey) == flightValue) expected[flightKey] = inFlight;
        for (const auto& [key, seq] : expected) {
            std::optional<PrefValue> stored = storedValue(*store, key);
            EXPECT_TRUE(stored == writeFor(seq).second)
                << "\"" << key << "\" does not hold write " << seq << " but " << shown(stored);
        }
        // Catches keys in the file that no expected write accounts for.
        EXPECT_EQ(store->entries().size(), expected.size());
        // The number in flight is skipped whether it landed or not, so each number is written at
        // most once.
        next = inFlight + 1;
    }
}

}  // namespace
}  // namespace engine

// The process that tools/prefs_kill_test.py kills: it writes a stream of preferences through the
// game's PreferenceStore, commits after each, and acknowledges each write on stdout once its
// commit has returned; and it reads a store back for the check after each kill.
//
//   prefs_kill_writer write DIR FIRST_SEQ SEED
//     Writes forever to DIR/prefs.sqlite. Before each write it prints the write it is about to
//     make, and after the write returns it prints its acknowledgement, both flushed:
//       next SEQ<TAB>KEY<TAB>KIND<TAB>VALUE
//       ack SEQ
//     Each value is unique to its write (it is derived from SEQ), so a value read back names the
//     write that produced it.
//   prefs_kill_writer dump DIR
//     Opens DIR/prefs.sqlite as the game does and prints every entry as KEY<TAB>KIND<TAB>VALUE.
//     Exits 1 when the open logged anything or the store is not backed by its file.
//
// KEY and VALUE are escaped (backslash, tab, newline and other control bytes) so that each
// record is one line. Exit status 64 for bad arguments.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "app/number_text.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefKind;
using engine::PrefValue;

constexpr int kUsage = 64;
// Below this every sequence number gives a distinct float value.
constexpr uint64_t kSeqLimit = uint64_t(1) << 24;

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Floats in their shortest form that reads back as the same float, as `prefs list` prints them.
std::string formatValue(const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return app::shortestText(*f);
    return escaped(std::get<std::string>(value));
}

std::string record(const std::string& key, const PrefValue& value) {
    return escaped(key) + '\t' + std::string(engine::prefKindName(engine::prefKindOf(value))) +
           '\t' + formatValue(value);
}

// Prints what the open logged; true when it logged nothing and the store is backed by its file.
bool openedCleanly(const engine::PreferenceStore& store, const engine::Log& log) {
    for (const engine::LogLine& line : log.lines())
        std::cerr << engine::levelName(line.level) << ": " << line.text << '\n';
    if (!store.isSaved()) std::cerr << "prefs_kill_writer: the store is not backed by its file\n";
    return log.lines().empty() && store.isSaved();
}

// One write of the stream: most go to a few keys written over and over, as the game's balance
// and flags are, the rest add a new key. Text values are sometimes long enough to span pages.
class Workload {
  public:
    explicit Workload(uint32_t seed) : rng_(seed) {}

    std::pair<std::string, PrefValue> make(uint64_t seq) {
        auto kind = static_cast<PrefKind>(pick(3));
        std::string key;
        if (pick(100) < 95) {
            key = std::string(1, "ift"[int(kind)]) + std::to_string(pick(kHotKeys));
        } else {
            key = std::string("new-") + "ift"[int(kind)] + std::to_string(seq);
        }
        switch (kind) {
            case PrefKind::Int:
                // An odd multiplier maps distinct sequence numbers to distinct 32-bit values.
                return {key, static_cast<int32_t>(static_cast<uint32_t>(seq * 2654435761u))};
            case PrefKind::Float:
                return {key, static_cast<float>(seq) * (seq % 2 ? -0.25f : 0.25f)};
            case PrefKind::Text:
                return {key, text(seq)};
        }
        return {key, 0};
    }

  private:
    static constexpr uint32_t kHotKeys = 8;

    uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }

    std::string text(uint64_t seq) {
        static constexpr std::string_view kPieces[] = {"a", "Z", " ",  "\"", "\\", "\n", "\t",
                                                       "'", "é", "中", "🚌",  "0",  ";",  "%"};
        size_t length = pick(10) == 0 ? pick(6000) : pick(40);
        std::string out = "seq " + std::to_string(seq) + ":";
        while (out.size() < length)
            out += kPieces[pick(std::size(kPieces))];
        return out;
    }

    std::mt19937 rng_;
};

void writeValue(engine::PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

bool emit(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

int runWriter(const fs::path& file, uint64_t firstSeq, uint32_t seed) {
    engine::Log log;
    log.setEcho(false);
    auto store = engine::PreferenceStore::open(file, log);
    if (!openedCleanly(*store, log)) return 2;
    Workload workload(seed);
    auto next = workload.make(firstSeq);
    if (!emit("next " + std::to_string(firstSeq) + '\t' + record(next.first, next.second) + '\n'))
        return 4;
    for (uint64_t seq = firstSeq; seq < kSeqLimit; ++seq) {
        writeValue(*store, next.first, next.second);
        store->commit();
        if (!store->isSaved()) {
            for (const engine::LogLine& line : log.lines())
                std::cerr << engine::levelName(line.level) << ": " << line.text << '\n';
            std::cerr << "prefs_kill_writer: write " << seq << " was not saved\n";
            return 3;
        }
        next = workload.make(seq + 1);
        // The acknowledgement and the next write's announcement leave in one flush.
        if (!emit("ack " + std::to_string(seq) + "\nnext " + std::to_string(seq + 1) + '\t' +
                  record(next.first, next.second) + '\n'))
            return 4;
    }
    std::cerr << "prefs_kill_writer: reached the last sequence number " << kSeqLimit << '\n';
    return 5;
}

int runDump(const fs::path& file) {
    engine::Log log;
    log.setEcho(false);
    auto store = engine::PreferenceStore::open(file, log);
    bool clean = openedCleanly(*store, log);
    for (const engine::PrefEntry& entry : store->entries())
        std::cout << record(entry.key, entry.value) << '\n';
    std::cout.flush();
    return clean ? 0 : 1;
}

int usage(const std::string& problem) {
    std::cerr << "prefs_kill_writer: " << problem
              << "\nusage: prefs_kill_writer write DIR FIRST_SEQ SEED | dump DIR\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage("missing arguments");
    const std::string_view mode = argv[1];
    const fs::path file = fs::path(argv[2]) / app::kPrefsFileName;
    if (mode == "dump") {
        if (argc != 3) return usage("dump takes only DIR");
        return runDump(file);
    }
    if (mode != "write") return usage("unknown mode \"" + std::string(mode) + "\"");
    if (argc != 5) return usage("write takes DIR FIRST_SEQ SEED");
    auto firstSeq = app::numberFromText<uint64_t>(argv[3]);
    if (!firstSeq || *firstSeq >= kSeqLimit)
        return usage("FIRST_SEQ \"" + std::string(argv[3]) + "\" is not a number below " +
                     std::to_string(kSeqLimit));
    auto seed = app::numberFromText<uint32_t>(argv[4]);
    if (!seed) return usage("SEED \"" + std::string(argv[4]) + "\" is not a 32-bit number");
    return runWriter(file, *firstSeq, *seed);
}

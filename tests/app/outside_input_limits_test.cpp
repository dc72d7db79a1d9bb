// Every reader of outside input refuses a file that is not a regular file, or that is larger
// than its kind's limit, in one line naming the file and the reason, without reading it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/analytics_command.h"
#include "app/scenario/parser.h"
#include "app/scenario/scenario_command.h"
#include "engine/audio/wav_file.h"
#include "engine/core/scene_aliases.h"
#include "engine/platform/outside_file.h"
#include "engine/scene/scene_file.h"
#include "kits/ads/ad_simulation.h"
#include "support/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Crosses two tables: seven readers of outside input and four kinds of hostile file. For each pair
// the test makes the hostile file where the reader will look, calls the reader through `refusal`,
// and checks the words that come back. The readers report in different ways (an error field, a
// list of lines, output streams), so each `refusal` reduces its own to one string that the same
// three checks can judge. A new entry in either table is tried against the whole of the other.
struct Reader {
    const char* name;
    // The name the reader looks for (the scene folder's aliases file has one).
    const char* fileName;
    // Also handed to the hostile file's `make` and `reason`, so the size made and the wording
    // expected follow the same limit.
    engine::FileLimit limit;
    // What the reader says about `file`, the hostile file put where it reads.
    std::function<std::string(const fs::path& file)> refusal;
};

// Every line gets its own newline, so two complaints stay two lines and fail the test's one-line
// check.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The report's failure lines alone: its last line counts them.
std::string failures(const std::string& report) {
    std::istringstream in(report);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("not ok")) kept += line + "\n";
    return kept;
}

std::vector<Reader> readers() {
    return {
        {"scene file", "Level.json", engine::kSceneFileLimit,
         [](const fs::path& file) { return engine::readSceneDocument(file).error; }},
        {"scene aliases", engine::kSceneAliasesFile, engine::kSceneAliasesLimit,
         [](const fs::path& file) {
             // The check takes the folder, so it meets the hostile file only under the name
             // kSceneAliasesFile.
             return joined(engine::checkSceneAliases(file.parent_path()));
         }},
        {"scenario", "hostile.scenario", scenario::kScenarioFileLimit,
         [](const fs::path& file) {
             std::ostringstream out, err;
             (void)runScenarios({file}, {}, out, err);
             // Both streams count: a refusal given in the report and again on the error stream
             // would make two lines and fail.
             return failures(out.str()) + err.str();
         }},
        {"ads settings", "ads.json", kits::ads::kAdsSettingsLimit,
         [](const fs::path& file) { return kits::ads::loadSimulationSettings(file, {}).error; }},
        {"unit catalogue", "units.json", kits::ads::kUnitCatalogueLimit,
         [](const fs::path& file) {
             kits::ads::AdSimulationSettings settings;
             return kits::ads::loadUnitCatalogue(file, settings);
         }},
        {"analytics journal", kAnalyticsFileName, kAnalyticsJournalLimit,
         [](const fs::path& file) {
             std::ostringstream out, err;
             (void)countEvents(file, out, err);
             return out.str() + err.str();
         }},
        {"sound clip", "Horn.wav", engine::kWavFileLimit,
         [](const fs::path& file) { return engine::readWavFile(file).error; }},
    };
}

struct Hostile {
    const char* name;
    std::function<void(const fs::path& file, const engine::FileLimit& limit)> make;
    std::function<std::string(const engine::FileLimit& limit)> reason;
};

std::vector<Hostile> hostileFiles() {
    // Wraps a reason that doesn't depend on the limit. The lambda keeps only the pointer, so pass
    // string literals.
    const auto fixed = [](const char* text) {
        return [text](const engine::FileLimit&) { return std::string(text); };
    };
    return {
        {"a folder",
         [](const fs::path& file, const engine::FileLimit&) { fs::create_directory(file); },
         fixed("not a regular file (a folder)")},
        {"/dev/zero",
         [](const fs::path& file, const engine::FileLimit&) {
             // The reader sees a link, but the expected reason describes its target. A size check
             // alone would not do, as the device reports size 0 yet never runs out of bytes.
             fs::create_symlink("/dev/zero", file);
         },
         fixed("not a regular file (a character device)")},
        {"a sparse file one byte over the limit",
         [](const fs::path& file, const engine::FileLimit& limit) {
             // resize_file needs an existing file. Growing an empty one writes no data, so even a
             // large limit costs little disk where sparse files are supported.
             std::ofstream(file).close();
             fs::resize_file(file, limit.bytes + 1);
         },
         [](const engine::FileLimit& limit) {
             return "larger than the " + engine::limitText(limit.bytes) + " limit for " +
                    std::string(limit.kind);
         }},
        {"a FIFO with no writer",
         [](const fs::path& file, const engine::FileLimit&) {
             // A plain blocking open for reading waits for a writer, so a reader that opens before
             // checking the type hangs here.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         fixed("not a regular file (a FIFO)")},
    };
}

class OutsideInputLimits : public ::testing::Test {
  protected:
    support::TempDir temp_{"limits"};
    // Must stay below `temp_`, since members are initialised in the order declared.
    const std::filesystem::path root_ = temp_.path();
};

TEST_F(OutsideInputLimits, EachReaderRefusesInOneLineNamingTheFileAndTheReason) {
    int folder = 0;
    for (const Reader& reader : readers()) {
        for (const Hostile& hostile : hostileFiles()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + hostile.name);
            // Four hostile files share each reader's file name, so every pair gets its own folder,
            // "1" to "28".
            const fs::path dir = root_ / std::to_string(++folder);
            fs::create_directories(dir);
            const fs::path file = dir / reader.fileName;
            hostile.make(file, reader.limit);
            const std::string said = reader.refusal(file);
            const std::string reason = hostile.reason(reader.limit);
            EXPECT_NE(said.find(file.string()), std::string::npos) << said;
            EXPECT_NE(said.find(reason), std::string::npos) << said;
            // The first newline must be the last character or absent: "abc\n" gives 3 and 4 - 1,
            // while "a\nb\n" gives 1 against 3 and fails. Empty text would pass here, but fails
            // the two checks above.
            EXPECT_EQ(said.find('\n'), said.ends_with('\n') ? said.size() - 1 : std::string::npos)
                << "one line: " << said;
        }
    }
}

}  // namespace
}  // namespace app

/*
 * Opens the saved game's preference store and, when an environment variable asks for it, makes the
 * process die at a chosen step of saving. The variable's text becomes a kill point, and arm()
 * gives the store an observer that counts steps from the chosen write of a key. At the end of a
 * run, lostWritesStatus() turns changes still unsaved after a last commit into an exit status.
 */
#include "app/game_store.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/number_text.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/reflect/quoted_text.h"

namespace app {

namespace {

constexpr const char* kKillVariable = "OFFROAD_PREFS_KILL";

struct KillPoint {
    std::string key;
    size_t occurrence = 1;  // which write of the key starts the count
    size_t step = 0;        // 0: print every step, kill nothing
};

// Splits at the last ':' and then the last '@', so a key may contain either: "a:b@2:5" is key
// "a:b", second write, fifth step. A key with '@' in it must also spell out its occurrence, since
// the text after the last '@' has to be a number.
std::optional<KillPoint> parseKillPoint(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    KillPoint point;
    std::string_view key = text.substr(0, colon);
    if (const size_t at = key.rfind('@'); at != std::string_view::npos) {
        auto occurrence = numberFromText<size_t>(key.substr(at + 1));
        if (!occurrence || *occurrence == 0 || at == 0) return std::nullopt;
        point.occurrence = *occurrence;
        key = key.substr(0, at);
    }
    auto step = numberFromText<size_t>(text.substr(colon + 1));
    if (!step) return std::nullopt;
    point.key = std::string(key);
    point.step = *step;
    return point;
}

std::string_view stepName(engine::SaveStep step) {
    switch (step) {
        case engine::SaveStep::Write:
            return "write";
        case engine::SaveStep::Row:
            return "row";
        case engine::SaveStep::Commit:
            return "commit";
    }
    return "write";
}

void arm(engine::PreferenceStore& store, const KillPoint& point) {
    struct Count {
        size_t seen = 0;   // writes of the key so far
        size_t steps = 0;  // steps since the count started
    };
    // Shared because a lambda's own captures are const when it is called, and so that copies of
    // the observer keep one count.
    auto count = std::make_shared<Count>();
    store.setSaveObserver([point, count](engine::SaveStep step, std::string_view key) {
        // Until the count starts, only writes of the chosen key matter. The Kth write falls
        // through and is itself step 1, so KEY@2:1 dies at the second write of KEY. From then on
        // steps of other keys count too.
        if (count->seen < point.occurrence) {
            if (step != engine::SaveStep::Write || key != point.key) return;
            if (++count->seen < point.occurrence) return;
        }
        ++count->steps;
        if (point.step != 0 && count->steps < point.step) return;
        std::string line = "prefs kill: step " + std::to_string(count->steps) + ": " +
                           std::string(stepName(step)) +
                           (key.empty() ? std::string() : " " + engine::quotedText(key)) + "\n";
        // Straight to the descriptor: nothing buffered may stand between the line and the kill.
        static_cast<void>(::write(STDERR_FILENO, line.data(), line.size()));
        // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything more.
        if (point.step != 0) ::kill(::getpid(), SIGKILL);
    });
}

}  // namespace

std::unique_ptr<engine::PreferenceStore> openGameStore(const std::filesystem::path& dataDir) {
    auto store = engine::PreferenceStore::open(dataDir / kPrefsFileName, engine::log());
    const char* asked = std::getenv(kKillVariable);
    if (!asked || !*asked) return store;
    if (std::optional<KillPoint> point = parseKillPoint(asked)) {
        arm(*store, *point);
    } else {
        engine::log().error(std::string(kKillVariable) + "=" + engine::quotedText(asked) +
                            " is not KEY:N or KEY@K:N (K from 1, N from 0); ignored");
    }
    return store;
}

int lostWritesStatus(engine::PreferenceStore& store) {
    store.commit();
    return store.unsavedChanges() == 0 ? 0 : kLostWritesStatus;
}

}  // namespace app

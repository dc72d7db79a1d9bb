// The preference store on any bytes as its file (engine/prefs/preference_store.h): it opens,
// reads and writes without crashing; each problem it logs names the file and a reason; a write
// it reports saved is there when the store is opened again, with nothing to complain about.

#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "fuzz_support.h"

namespace {

void requireNamedProblems(const engine::Log& log, const std::filesystem::path& file) {
    for (const engine::LogLine& line : log.lines())
        if (line.level != engine::LogLevel::Info) fuzz::requireRefusal(line.text, file.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::scratchDir() / "data";
    fuzz::clearDir(dir);
    const std::filesystem::path file = dir / "prefs.sqlite";
    fuzz::writeFile(file, fuzz::bytes(data, size));

    bool saved = false;
    {
        engine::Log log;
        log.setEcho(false);
        {
            auto store = engine::PreferenceStore::open(file, log);
            for (const engine::PrefEntry& entry : store->entries())
                static_cast<void>(store->hasKey(entry.key));
            static_cast<void>(store->getInt("SelectedVehicle"));
            static_cast<void>(store->getString("SelectedVehicle"));
            store->setInt("FuzzKey", 7);
            store->commit();
            saved = store->isSaved();
        }
        requireNamedProblems(log, file);
    }
    if (!saved) return 0;

    engine::Log log;
    log.setEcho(false);
    {
        auto store = engine::PreferenceStore::open(file, log);
        if (store->getInt("FuzzKey") != 7) fuzz::fail("a saved write is gone after reopening");
    }
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error)
            fuzz::fail("a store written by the game is refused: " + line.text);
    return 0;
}

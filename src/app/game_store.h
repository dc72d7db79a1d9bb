#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.h"

namespace app {

// The saved game of a run in `dataDir`, armed for the kill test when OFFROAD_PREFS_KILL asks:
//   OFFROAD_PREFS_KILL=KEY:N     the process kills itself with SIGKILL right after the Nth step
//   OFFROAD_PREFS_KILL=KEY@K:N   of saving, counted from the first (or the Kth) write of KEY
// Each set or delete call, each row a commit writes and each commit that returned is one step;
// before dying the process prints "prefs kill: step N: write|row|commit KEY" on stderr. N = 0
// prints every step from there on and kills nothing. A malformed value is reported and ignored.
[[nodiscard]] std::unique_ptr<engine::PreferenceStore> openGameStore(
    const std::filesystem::path& dataDir);

// Non-zero when the store holds changes it could not save: the exit status of a run that lost
// writes. Commits first, as the end of the run does.
[[nodiscard]] int lostWritesStatus(engine::PreferenceStore& store);

// The exit status of a run whose saved game lost writes.
inline constexpr int kLostWritesStatus = 3;

}  // namespace app

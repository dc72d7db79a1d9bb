#pragma once

#include <iosfwd>
#include <string>

#include "app/options.h"

namespace CLI {
class App;
}

namespace app {

enum class PrefsAction { List, Get, Set, Delete, Reset };

struct PrefsRequest {
    PrefsAction action = PrefsAction::List;
    std::string key;    // get, set, delete
    std::string kind;   // set: int, float or text
    std::string value;  // set
};

// Exit statuses of `prefs`.
inline constexpr int kPrefsOk = 0;
inline constexpr int kPrefsNoKey = 1;
inline constexpr int kPrefsBadValue = 2;
inline constexpr int kPrefsNotSaved = 3;  // the store file could not be read or written

// Adds `prefs list|get KEY|set KEY int|float|text VALUE|delete KEY|reset` to `root`; when it runs,
// it stores its exit status in `exitCode`.
void addPrefsCommand(CLI::App& root, const GlobalOptions& options, int& exitCode);

// Runs one request on the store in the data directory, creating both when missing. Values go to
// `out`, one per line; messages, including the store's own, go to `err`.
[[nodiscard]] int runPrefs(const PrefsRequest& request, const GlobalOptions& options,
                           std::ostream& out, std::ostream& err);

}  // namespace app

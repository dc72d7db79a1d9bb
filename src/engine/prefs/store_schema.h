#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/pref_value.h"

struct sqlite3;

namespace engine {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

enum class StoreState {
    Valid,        // a preference store; its rows are in `values`
    Empty,        // a database with nothing in it yet (new, or its creation was cut short)
    Bad,          // not a preference store, or a damaged one
    Unavailable,  // could not be read at all (locked, I/O error); says nothing about the file
};

struct StoreReadout {
    StoreState state = StoreState::Unavailable;
    PrefMap values;
    std::string reason;  // why it is Bad or Unavailable
};

// Checks integrity, schema and every row of the database, and reads the rows. Writes nothing,
// so a file that turns out to be foreign is left exactly as it was.
[[nodiscard]] StoreReadout readStore(sqlite3* db);

// Turns an empty database into an empty store in one transaction, so that a crash leaves either
// an empty database or a complete store. Returns false with `error` set when it fails.
[[nodiscard]] bool createStoreSchema(sqlite3* db, std::string& error);

// One row per key. The value column has no type of its own so that every value keeps the
// SQLite type it was bound with; `kind` says how to read it.
inline constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// One commit a frame appends a page or two to the WAL. A checkpoint every 128 pages (SQLite's
// default is 1,000) restarts the WAL from its start that often, so it stays near half a
// megabyte; the size limit truncates it should it ever grow past that (a checkpoint held back
// by another reader). Each checkpoint syncs, so fewer pages would stall more frames.
inline constexpr const char* kWalLimitsSql =
    "PRAGMA wal_autocheckpoint = 128; PRAGMA journal_size_limit = 589824";

// The number stored in the kind column for each kind.
[[nodiscard]] int storedKindCode(PrefKind kind);

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_value.h"
#include "engine/prefs/sqlite_handle.h"
#include "engine/prefs/store_schema.h"

namespace engine {

// The game's lasting state: text keys mapped to an int, a float or a text. Reads come from
// memory; every write reaches the SQLite file before it returns, so killing the process at any
// moment loses no write that has returned. Main thread only.
class PreferenceStore {
  public:
    // Opens or creates the store at `file`, creating its parent directories. A file that is not
    // a valid store is renamed aside (never replacing anything), the new name is logged as an
    // error and an empty store is started. When the file cannot be used at all the error is
    // logged and the store lives in memory only. Never throws. `log` must outlive the store.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file, Log& log);
    static std::unique_ptr<PreferenceStore> inMemory(Log& log);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    // A key read with a kind other than its own gives that kind's empty value, as an absent key.
    [[nodiscard]] int32_t getInt(std::string_view key) const;
    [[nodiscard]] float getFloat(std::string_view key) const;
    [[nodiscard]] std::string getString(std::string_view key) const;

    // A write with another kind replaces the key's value and kind. A write that cannot be saved
    // is logged, kept in memory and tried again with the next change.
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] std::optional<PrefKind> kindOf(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    [[nodiscard]] std::vector<PrefEntry> entries() const;  // sorted by key
    // The path given to open(), also when the store fell back to memory; empty for inMemory().
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // True while the store is backed by its file and every change has been written to it.
    [[nodiscard]] bool isSaved() const;

  private:
    PreferenceStore(std::filesystem::path file, Log& log) : log_(log), file_(std::move(file)) {}

    void openFile();
    [[nodiscard]] bool connect(std::string& error);
    void disconnect();
    void useMemoryOnly(const std::string& reason);

    template <class T>
    void assign(std::string_view key, T&& value);
    void save(std::string_view key);
    [[nodiscard]] bool writeKey(std::string_view key);
    [[nodiscard]] bool writeClear();
    [[nodiscard]] bool retryUnsaved();
    [[nodiscard]] bool step(sqlite3_stmt* statement);
    [[nodiscard]] const PrefValue* find(std::string_view key) const;

    Log& log_;
    std::filesystem::path file_;
    PrefMap values_;
    // Keys whose row in the file differs from memory after a failed write; a failed deleteAll()
    // is remembered apart because it must reach the file before any of them.
    std::set<std::string, std::less<>> unsaved_;
    bool clearUnsaved_ = false;
    std::string lastError_;

    // Null while the store lives in memory only.
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
};

}  // namespace engine

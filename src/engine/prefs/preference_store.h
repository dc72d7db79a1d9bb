#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// What the store is doing when it tells its observer: a set or delete call (in memory), one row
// of a commit written inside its transaction, or a commit that has returned.
enum class SaveStep { Write, Row, Commit };

// The game's lasting state: text keys mapped to an int, a float or a text. Reads come from
// memory, so a read sees every earlier write; writes reach the SQLite file together at the next
// commit(), in one transaction, so killing the process keeps all of them or none. Main thread
// only.
class PreferenceStore {
  public:
    using SaveObserver = std::function<void(SaveStep step, std::string_view key)>;

    // Opens or creates the store at `file`, creating its parent directories. A file that is not
    // a valid store is renamed aside (never replacing anything), the new name is logged as an
    // error and an empty store is started. When the file cannot be used at all the error is
    // logged and the store lives in memory only. Never throws. `log` must outlive the store.
    // A store whose file or folder cannot be written is opened read-only (isReadOnly()), with
    // one warning.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file, Log& log);
    static std::unique_ptr<PreferenceStore> inMemory(Log& log);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    // A key read with a kind other than its own gives its value converted when it converts
    // exactly (the text "9225" read as an int), else that kind's empty value; either way the
    // first such read of a key logs a warning naming it, and the write that later replaces the
    // value logs what it replaced.
    [[nodiscard]] int32_t getInt(std::string_view key) const;
    [[nodiscard]] float getFloat(std::string_view key) const;
    [[nodiscard]] std::string getString(std::string_view key) const;

    // A write with another kind replaces the key's value and kind. Writes wait in memory for
    // commit().
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] std::optional<PrefKind> kindOf(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last commit in one transaction. A commit that fails is
    // rolled back and its changes stay pending for the next one; the first failure is logged as
    // a warning, later ones only counted. Returns true when nothing is left pending.
    bool commit();
    // Keys (and a pending deleteAll) whose change has not reached the file.
    [[nodiscard]] size_t unsavedChanges() const;
    // Commits that failed (a store opened read-only or living in memory counts none).
    [[nodiscard]] size_t failedCommits() const { return failedCommits_; }
    // True when the file could only be opened for reading: the saved game plays, nothing saves.
    [[nodiscard]] bool isReadOnly() const { return readOnly_; }
    // Told of every step of saving; fault-injection tests stop the process in it.
    void setSaveObserver(SaveObserver observer) { observer_ = std::move(observer); }

    [[nodiscard]] std::vector<PrefEntry> entries() const;  // sorted by key
    // The path given to open(), also when the store fell back to memory; empty for inMemory().
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // True while the store is backed by its writable file and every change has been committed.
    [[nodiscard]] bool isSaved() const;

  private:
    PreferenceStore(std::filesystem::path file, Log& log) : log_(log), file_(std::move(file)) {}

    void openFile();
    [[nodiscard]] bool openReadOnly(std::string& error);
    void setUpForWriting();
    [[nodiscard]] bool connect(int flags, const std::string& uri, std::string& error);
    void disconnect();
    void useMemoryOnly(const std::string& reason);

    template <class T>
    void assign(std::string_view key, T&& value);
    void changed(std::string_view key);
    [[nodiscard]] bool writeChanges();
    [[nodiscard]] bool writeKey(std::string_view key);
    [[nodiscard]] bool step(sqlite3_stmt* statement);
    [[nodiscard]] bool exec(const char* sql);
    [[nodiscard]] const PrefValue* find(std::string_view key) const;
    template <class T>
    [[nodiscard]] T read(std::string_view key) const;
    void tell(SaveStep step, std::string_view key) const;

    Log& log_;
    std::filesystem::path file_;
    PrefMap values_;
    // Keys whose row in the file differs from memory; a deleteAll() is remembered apart because
    // it must reach the file before any of them.
    std::set<std::string, std::less<>> unsaved_;
    bool clearUnsaved_ = false;
    std::string lastError_;
    bool readOnly_ = false;
    size_t failedCommits_ = 0;
    // Keys read with another kind than their own, each warned about once.
    mutable std::set<std::string, std::less<>> misread_;
    SaveObserver observer_;

    // Null while the store lives in memory only.
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace engine

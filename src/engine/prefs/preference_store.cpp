/*
 * Answers reads from a map in memory and brings a SQLite file up to date with that map when
 * commit() runs. Opening ends in one of three modes: writable with prepared statements, read-only,
 * or memory only with no connection; db_ and readOnly_ tell them apart. Setters and deletes change
 * values_ and note the key in unsaved_; commit() then looks each noted key up again and writes its
 * latest value or deletes its row. The statements have to be prepared before the first write and
 * finalized before the connection closes.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/prefs/bad_file.h"
#include "engine/prefs/store_files.h"
#include "engine/reflect/quoted_text.h"

namespace engine {

namespace {

// Long enough to ride out another process's checkpoint or short transaction, short enough not
// to stall a frame for long when the file stays locked.
constexpr int kBusyTimeoutMs = 100;

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// A null pointer would bind SQL NULL instead of an empty text.
const char* textData(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& file,
                                                       Log& log) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, log));
    try {
        store->openFile();
    } catch (const std::exception& e) {
        store->useMemoryOnly(e.what());
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(Log& log) {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, log));
}

PreferenceStore::~PreferenceStore() {
    // A last try for whatever is still pending; it has to come before disconnect(), which drops
    // the statements it needs.
    commit();
    if (size_t count = unsavedChanges()) {
        // readOnly_ is tested first because a read-only store does have a connection, but its
        // commits stop before they could set lastError_.
        std::string why = readOnly_ ? "the store is read-only" : db_ ? lastError_ : "no file";
        log_.error("prefs: " + std::to_string(count) + " change(s) were not saved to " +
                   file_.string() + " (" + why + ")");
    }
    disconnect();
}

void PreferenceStore::openFile() {
    std::error_code ec;
    // A bare file name has no parent path, so its folder is the current directory.
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            useMemoryOnly("cannot create " + dir.string() + ": " + ec.message());
            return;
        }
    }
    std::string error;
    // The folder matters as much as the file, since SQLite creates the -wal and -shm files beside
    // it. A file that does not exist yet skips this branch and is created by connect() below.
    if (fileExists(file_) && (!isWritable(file_) || !isWritable(dir))) {
        if (!openReadOnly(error)) useMemoryOnly(error);
        return;
    }
    // Has to happen before SQLite opens the companions, so that this connection already finds them
    // writable.
    if (std::string restored = restoreCompanionModes(file_); !restored.empty())
        log_.warning("prefs: " + restored + " had been left read-only; gave back the mode of " +
                     file_.string());
    if (!connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), error)) {
        useMemoryOnly(error);
        return;
    }
    StoreReadout readout = readStore(db_.get());
    if (readout.state == StoreState::Bad) {
        // The connection is closed before the rename, so that SQLite no longer works on the file
        // and its companions while they move.
        disconnect();
        std::string problem =
            file_.string() + " is not a valid preference store (" + readout.reason + ")";
        MoveAsideResult moved = moveAside(file_, localNow());
        // With the bad file still in place a second connect() would only open it again, so the
        // session goes on in memory and the file stays where it is.
        if (moved.movedTo.empty()) {
            useMemoryOnly(problem + " and " + moved.error);
            return;
        }
        log_.error("prefs: " + problem + "; moved it to " + moved.movedTo.string() +
                   " and started an empty store");
        // A set movedTo together with an error means that the store itself was moved but a
        // companion was not dealt with, so the fresh store is still opened.
        if (!moved.error.empty()) log_.error("prefs: " + moved.error);
        if (!connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file_.string(), error)) {
            useMemoryOnly(error);
            return;
        }
        readout = readStore(db_.get());
        // Only one file is moved aside per open: if the replacement reads as Bad too, it is
        // treated as Unavailable and the store falls back to memory with that reason.
        if (readout.state == StoreState::Bad) readout.state = StoreState::Unavailable;
    }
    if (readout.state == StoreState::Unavailable) {
        useMemoryOnly(readout.reason);
        return;
    }
    // The values are taken over before the remaining steps, so if one of those fails the game
    // still plays from what was saved, just without saving.
    values_ = std::move(readout.values);
    // The table must exist before setUpForWriting(), because preparing a statement that names a
    // missing table fails.
    if (readout.state == StoreState::Empty && !createStoreSchema(db_.get(), error)) {
        useMemoryOnly("cannot create the table: " + error);
        return;
    }
    setUpForWriting();
}

// SQLite reads a WAL store without write access when its -shm and -wal files exist or can be
// made; in a read-only folder with neither, a store with no WAL to replay is the whole saved
// game, which SQLite then reads as immutable.
bool PreferenceStore::openReadOnly(std::string& error) {
    const std::string wal = file_.string() + "-wal";
    std::error_code ec;
    // On failure file_size returns the largest uintmax_t, which would pass the "> 0" test; ec,
    // checked after the call, rules that out.
    const bool hasWal = fileExists(wal) && std::filesystem::file_size(wal, ec) > 0 && !ec;
    const bool canMakeCompanions = isWritable(file_.has_parent_path() ? file_.parent_path() : ".");
    std::string uri = file_.string();
    int flags = SQLITE_OPEN_READONLY;
    if (!hasWal && !fileExists(file_.string() + "-shm") && !canMakeCompanions) {
        uri = immutableUri(file_);
        flags |= SQLITE_OPEN_URI;
    }
    if (!connect(flags, uri, error)) return false;
    StoreReadout readout = readStore(db_.get());
    // An Empty database is accepted as a store without keys; no table is created, as nothing can
    // be written here.
    if (readout.state != StoreState::Valid && readout.state != StoreState::Empty) {
        error = file_.string() + " is read-only and cannot be read as a preference store (" +
                readout.reason + ")";
        return false;
    }
    values_ = std::move(readout.values);
    // From here on commit() returns false while changes are pending, so the write statements can
    // stay null: this path never prepares them.
    readOnly_ = true;
    log_.warning("prefs: " + file_.string() +
                 " is read-only: playing from the saved game as it is; nothing this session "
                 "changes will be saved");
    return true;
}

void PreferenceStore::setUpForWriting() {
    std::string mode;
    int rc = sqlite3_exec(
        db_.get(), "PRAGMA journal_mode = WAL",
        [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) = row[0] ? row[0] : "";
            return 0;
        },
        &mode, nullptr);
    if (rc != SQLITE_OK) {
        log_.warning("prefs: cannot switch " + file_.string() +
                     " to WAL: " + sqliteMessage(db_.get()));
    } else if (mode != "wal") {
        log_.warning("prefs: " + file_.string() + " stays in journal mode \"" + mode + "\"");
    }
    // NORMAL with WAL: a commit survives the process dying at any instant; a power cut may
    // lose the last few commits but never leaves the file inconsistent.
    if (!exec("PRAGMA synchronous = NORMAL") || !exec(kWalLimitsSql)) {
        useMemoryOnly("cannot set up the journal: " + sqliteMessage(db_.get()));
        return;
    }
    // Each SQL text is paired with the member that will own its statement. BEGIN IMMEDIATE takes
    // the write lock at once, so a lock held by another process fails the commit at its first step
    // and not halfway through the rows.
    for (auto [sql, statement] :
         {std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
          std::pair{kDeleteAllSql, &deleteAll_}, std::pair{"BEGIN IMMEDIATE", &begin_},
          std::pair{"COMMIT", &commit_}, std::pair{"ROLLBACK", &rollback_}}) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // A failed prepare leaves raw null, so storing it before the check is harmless;
        // useMemoryOnly() then finalizes the statements that were already prepared.
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            useMemoryOnly("cannot prepare \"" + std::string(sql) +
                          "\": " + sqliteMessage(db_.get()));
            return;
        }
    }
}

bool PreferenceStore::connect(int flags, const std::string& uri, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is owned at once so that
    // it gets closed, but only after the error message has been read from it.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        error = "cannot open the file: " + sqliteMessage(raw);
        db_.reset();
        return false;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return true;
}

void PreferenceStore::disconnect() {
    // sqlite3_close() refuses with SQLITE_BUSY while a statement is not finalized, so the
    // statements go first.
    for (SqliteStatement* statement :
         {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_})
        statement->reset();
    if (!db_) return;
    if (sqlite3_close(db_.get()) == SQLITE_OK) {
        // The close above already freed the connection; release() keeps the deleter from closing
        // it a second time. Only after a failed close is it left to the deleter.
        static_cast<void>(db_.release());
        return;
    }
    log_.error("prefs: closing " + file_.string() + ": " + sqliteMessage(db_.get()));
    db_.reset();
}

// Leaves values_ and unsaved_ alone, so reads and writes go on in memory. Because file_ is kept,
// later changes still count as unsaved and the destructor reports them.
void PreferenceStore::useMemoryOnly(const std::string& reason) {
    log_.error("prefs: cannot use " + file_.string() + ": " + reason +
               "; preferences will not be saved in this session");
    disconnect();
    readOnly_ = false;
}

void PreferenceStore::tell(SaveStep step, std::string_view key) const {
    if (observer_) observer_(step, key);
}

template <class T>
T PreferenceStore::read(std::string_view key) const {
    constexpr PrefKind kind = std::is_same_v<T, int32_t> ? PrefKind::Int
                              : std::is_same_v<T, float> ? PrefKind::Float
                                                         : PrefKind::Text;
    const PrefValue* value = find(key);
    if (!value) return T{};
    if (const auto* v = std::get_if<T>(value)) return *v;
    std::optional<PrefValue> converted = convertExactly(*value, kind);
    if (misread_.find(key) == misread_.end()) {
        misread_.emplace(key);
        log_.warning("prefs: " + quotedText(key) + " in " + file_.string() + " is saved as " +
                     std::string(prefKindName(prefKindOf(*value))) + " but read as " +
                     std::string(prefKindName(kind)) +
                     (converted ? "; read as its exact value"
                                : "; it does not convert exactly, so it reads as none and the "
                                  "saved value stays until the game writes the key"));
    }
    return converted ? std::get<T>(*converted) : T{};
}

int32_t PreferenceStore::getInt(std::string_view key) const {
    return read<int32_t>(key);
}

float PreferenceStore::getFloat(std::string_view key) const {
    return read<float>(key);
}

std::string PreferenceStore::getString(std::string_view key) const {
    return read<std::string>(key);
}

template <class T>
void PreferenceStore::assign(std::string_view key, T&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), PrefValue(std::forward<T>(value)));
        return;
    }
    // Only a key that was read with a wrong kind is listed here, so a change of kind that no read
    // ran into is not logged. The key is then forgotten, and a later misread of the new value
    // warns again.
    if (auto misread = misread_.find(key); misread != misread_.end()) {
        // value is copied into a temporary just to learn its kind, as it must still be intact for
        // the forward at the end.
        if (prefKindOf(it->second) != prefKindOf(PrefValue(value)))
            log_.warning(
                "prefs: " + quotedText(key) + " in " + file_.string() + " is now written as " +
                std::string(prefKindName(prefKindOf(PrefValue(value)))) + ", replacing its saved " +
                std::string(prefKindName(prefKindOf(it->second))));
        misread_.erase(misread);
    }
    it->second = std::forward<T>(value);
}

void PreferenceStore::setInt(std::string_view key, int32_t v) {
    assign(key, v);
    changed(key);
}

void PreferenceStore::setFloat(std::string_view key, float v) {
    assign(key, v);
    changed(key);
}

void PreferenceStore::setString(std::string_view key, std::string_view v) {
    // A key that already holds a text is overwritten in place, which can reuse its buffer. A new
    // key or one of another kind goes through assign(), which logs a replaced kind if need be.
    auto it = values_.find(key);
    if (auto* text = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr) {
        text->assign(v);
    } else {
        assign(key, std::string(v));
    }
    changed(key);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<PrefKind> PreferenceStore::kindOf(std::string_view key) const {
    const PrefValue* value = find(key);
    if (!value) return std::nullopt;
    return prefKindOf(*value);
}

// Deleting an unknown key leaves nothing pending. Otherwise the key goes into unsaved_ although it
// has left values_, and writeKey() takes that absence as the order to delete the row.
void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    misread_.erase(std::string(key));
    changed(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Earlier changes no longer matter once every row is to be deleted; keys set after this call
    // are noted anew and written after the delete.
    unsaved_.clear();
    misread_.clear();
    if (file_.empty()) return;
    clearUnsaved_ = true;
    tell(SaveStep::Write, {});
}

std::vector<PrefEntry> PreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back({key, prefKindOf(value), value});
    return out;
}

bool PreferenceStore::isSaved() const {
    // False without a connection even when nothing is pending, as after a fallback to memory.
    return db_ && !readOnly_ && unsavedChanges() == 0;
}

size_t PreferenceStore::unsavedChanges() const {
    return unsaved_.size() + (clearUnsaved_ ? 1 : 0);
}

// unsaved_ is a set, so a key set ten times between two commits costs one row, written with its
// last value.
void PreferenceStore::changed(std::string_view key) {
    // A store made by inMemory() has no file to fall behind.
    if (!file_.empty()) unsaved_.emplace(key);
    tell(SaveStep::Write, key);
}

// Returns true in any mode when nothing is pending. The pending changes are forgotten only after
// COMMIT has succeeded, so a failed attempt is repeated in full by the next call.
bool PreferenceStore::commit() {
    if (unsavedChanges() == 0) return true;
    if (!db_ || readOnly_) return false;
    if (writeChanges()) {
        unsaved_.clear();
        clearUnsaved_ = false;
        tell(SaveStep::Commit, {});
        return true;
    }
    // Autocommit is off only while a transaction is open. If BEGIN itself failed, or SQLite has
    // already rolled back on its own, there is nothing to undo and ROLLBACK would fail and
    // overwrite lastError_.
    if (sqlite3_get_autocommit(db_.get()) == 0) static_cast<void>(step(rollback_.get()));
    if (failedCommits_++ == 0)
        log_.warning("prefs: cannot save to " + file_.string() + ": " + lastError_ +
                     " (the changes stay in memory and are tried again each frame; the count "
                     "of unsaved changes is reported at the end)");
    return false;
}

// Stops at the first failing step and leaves the transaction open for commit() to roll back. The
// delete of all rows comes first: after deleteAll() and setInt("a", 1) the file ends up with the
// single row "a", while the reverse order would lose it.
bool PreferenceStore::writeChanges() {
    if (!step(begin_.get())) return false;
    if (clearUnsaved_) {
        if (!step(deleteAll_.get())) return false;
        tell(SaveStep::Row, {});
    }
    for (const std::string& key : unsaved_) {
        if (!writeKey(key)) return false;
        tell(SaveStep::Row, key);
    }
    return step(commit_.get());
}

bool PreferenceStore::writeKey(std::string_view key) {
    const PrefValue* value = find(key);
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    // SQLITE_STATIC binds the text without copying it. That holds because key and value outlive
    // the call to step(), which clears the bindings before it returns.
    sqlite3_bind_text64(statement, 1, textData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_int(statement, 2, storedKindCode(prefKindOf(*value)));
        if (const auto* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        } else {
            // data() of a std::string is not null even when it is empty, so textData() is not
            // needed here.
            const auto& text = std::get<std::string>(*value);
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    return step(statement);
}

// Meant for statements that return no rows, as SQLITE_ROW would count as a failure. The message is
// read before the reset, and reset and cleared bindings leave the statement ready for its next use
// whether or not it succeeded.
bool PreferenceStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqliteMessage(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

const PrefValue* PreferenceStore::find(std::string_view key) const {
    // PrefMap compares with std::less<>, so the lookup needs no temporary std::string. The
    // returned pointer is valid until the key is erased.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine

/*
 * Keeps the preferences in the map values_ and mirrors each change into an SQLite table. Opening
 * checks the file, loads its rows and prepares three statements; a failure that rules out saving
 * drops the connection, and a null db_ then means memory only. Getters look only at the map.
 * Setters change the map first, then save() writes what earlier failures left behind (a pending
 * clear, then the keys in unsaved_) before the new key. The destructor tries those leftovers once
 * more before it closes the file.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/prefs/bad_file.h"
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
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, log));
    try {
        store->openFile();
    } catch (const std::exception& e) {
        // Values loaded before the exception stay readable; only the connection is given up.
        store->useMemoryOnly(e.what());
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(Log& log) {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, log));
}

PreferenceStore::~PreferenceStore() {
    if (db_ && !retryUnsaved()) {
        // Counts what is still pending after the last attempt: a failed clear and two keys give 3.
        size_t count = unsaved_.size() + (clearUnsaved_ ? 1 : 0);
        log_.error("prefs: " + std::to_string(count) + " change(s) were not saved to " +
                   file_.string() + ": " + lastError_);
    }
    disconnect();
}

void PreferenceStore::openFile() {
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            useMemoryOnly("cannot create " + file_.parent_path().string() + ": " + ec.message());
            return;
        }
    }
    std::string error;
    if (!connect(error)) {
        useMemoryOnly(error);
        return;
    }
    StoreReadout readout = readStore(db_.get());
    if (readout.state == StoreState::Bad) {
        // The connection is closed before the rename, or it would keep hold of the file under its
        // new name.
        disconnect();
        std::string problem =
            file_.string() + " is not a valid preference store (" + readout.reason + ")";
        MoveAsideResult moved = moveAside(file_, localNow());
        if (moved.movedTo.empty()) {
            useMemoryOnly(problem + " and " + moved.error);
            return;
        }
        log_.error("prefs: " + problem + "; moved it to " + moved.movedTo.string() +
                   " and started an empty store");
        // The file itself has moved here, so trouble with its companions is logged and opening
        // goes on.
        if (!moved.error.empty()) log_.error("prefs: " + moved.error);
        if (!connect(error)) {
            useMemoryOnly(error);
            return;
        }
        readout = readStore(db_.get());
        // A second Bad result does not lead to a second move; as Unavailable it ends in
        // memory-only mode below.
        if (readout.state == StoreState::Bad) readout.state = StoreState::Unavailable;
    }
    if (readout.state == StoreState::Unavailable) {
        useMemoryOnly(readout.reason);
        return;
    }
    // Taken before the remaining setup, so that if a later step fails the stored preferences can
    // still be read in this session.
    values_ = std::move(readout.values);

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
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        useMemoryOnly("cannot set synchronous mode: " + sqliteMessage(db_.get()));
        return;
    }
    if (readout.state == StoreState::Empty && !createStoreSchema(db_.get(), error)) {
        useMemoryOnly("cannot create the table: " + error);
        return;
    }
    // Prepared after the table exists, because SQLite cannot compile a statement for a missing
    // table.
    for (auto [sql, statement] : {std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
                                  std::pair{kDeleteAllSql, &deleteAll_}}) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // On failure raw is null, so this stores nothing; useMemoryOnly() then frees the
        // statements already prepared.
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            useMemoryOnly("cannot prepare \"" + std::string(sql) +
                          "\": " + sqliteMessage(db_.get()));
            return;
        }
    }
}

bool PreferenceStore::connect(std::string& error) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; it holds the error message
    // and still has to be closed. So db_ owns it before rc is checked, and the message is read
    // before the reset.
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
    // Statements go first: sqlite3_close() refuses with SQLITE_BUSY while any of them is still
    // alive.
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    if (!db_) return;
    if (sqlite3_close(db_.get()) == SQLITE_OK) {
        // The handle is already closed, so ownership is dropped without running the deleter, which
        // would close it twice.
        static_cast<void>(db_.release());
        return;
    }
    log_.error("prefs: closing " + file_.string() + ": " + sqliteMessage(db_.get()));
    // The deleter uses sqlite3_close_v2(), which accepts a connection that is still in use and
    // frees it once its last statement is gone.
    db_.reset();
}

// Leaves values_ alone, so loaded values stay readable. With db_ null, save() returns at once and
// isSaved() is false.
void PreferenceStore::useMemoryOnly(const std::string& reason) {
    log_.error("prefs: cannot use " + file_.string() + ": " + reason +
               "; preferences will not be saved in this session");
    disconnect();
}

int32_t PreferenceStore::getInt(std::string_view key) const {
    const PrefValue* value = find(key);
    // get_if gives null for another kind, so nothing is converted: a stored float 2.5 reads as 0
    // here, not 2.
    const auto* v = value ? std::get_if<int32_t>(value) : nullptr;
    return v ? *v : 0;
}

float PreferenceStore::getFloat(std::string_view key) const {
    const PrefValue* value = find(key);
    const auto* v = value ? std::get_if<float>(value) : nullptr;
    return v ? *v : 0.0f;
}

std::string PreferenceStore::getString(std::string_view key) const {
    const PrefValue* value = find(key);
    const auto* v = value ? std::get_if<std::string>(value) : nullptr;
    return v ? *v : std::string();
}

// Looks the key up as a view, so a std::string is built only for a new key. Assigning to the
// variant also switches its alternative: a key holding 5 that is set to 0.5f becomes a Float.
template <class T>
void PreferenceStore::assign(std::string_view key, T&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), PrefValue(std::forward<T>(value)));
    } else {
        it->second = std::forward<T>(value);
    }
}

void PreferenceStore::setInt(std::string_view key, int32_t v) {
    assign(key, v);
    // save() gets only the key, and writeKey() reads the value back from values_, so the map must
    // be changed first.
    save(key);
}

void PreferenceStore::setFloat(std::string_view key, float v) {
    assign(key, v);
    save(key);
}

void PreferenceStore::setString(std::string_view key, std::string_view v) {
    auto it = values_.find(key);
    // A text that replaces a text is assigned in place and can reuse its buffer; a new key or
    // another kind goes through assign().
    if (auto* text = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr) {
        text->assign(v);
    } else {
        assign(key, std::string(v));
    }
    save(key);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<PrefKind> PreferenceStore::kindOf(std::string_view key) const {
    const PrefValue* value = find(key);
    if (!value) return std::nullopt;
    return prefKindOf(*value);
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Erased before save(), since a key missing from the map is what makes writeKey() pick the
    // DELETE statement.
    values_.erase(it);
    save(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Pending keys can be forgotten, as clearing the table removes their rows as well.
    unsaved_.clear();
    if (!db_) return;
    // Set before the attempt, so a clear that fails stays pending and later changes repeat it
    // first.
    clearUnsaved_ = true;
    if (!retryUnsaved()) {
        log_.error("prefs: cannot delete every key from " + file_.string() + ": " + lastError_ +
                   " (done in memory; tried again with the next change)");
    }
}

std::vector<PrefEntry> PreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back({key, prefKindOf(value), value});
    return out;
}

bool PreferenceStore::isSaved() const {
    return db_ && unsaved_.empty() && !clearUnsaved_;
}

void PreferenceStore::save(std::string_view key) {
    if (!db_) return;
    // The order matters: a clear that ran after a newer write would wipe it. If deleteAll() failed
    // and setInt("a", 1) follows, the clear is tried first; should it fail again, "a" is not
    // written but joins unsaved_ behind it.
    if (retryUnsaved() && writeKey(key)) return;
    unsaved_.emplace(key);
    log_.error("prefs: cannot save " + quotedText(key) + " to " + file_.string() + ": " +
               lastError_ + " (kept in memory; tried again with the next change)");
}

// Writes the key's present state rather than a particular change: an upsert when it is in the map,
// a delete when it is not. If saving 1 failed and the key is now 2, a retry writes 2. Needs an
// open connection.
bool PreferenceStore::writeKey(std::string_view key) {
    const PrefValue* value = find(key);
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    // SQLITE_STATIC makes SQLite read the bytes in place, so they must stay unchanged until step()
    // has run. The binding outlasts this call, but each call binds its parameters anew before
    // stepping.
    sqlite3_bind_text64(statement, 1, textData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_int(statement, 2, storedKindCode(prefKindOf(*value)));
        if (const auto* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            // A double holds every float exactly, so readStore() can narrow the number back to the
            // same float.
            sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        } else {
            const auto& text = std::get<std::string>(*value);
            sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    return step(statement);
}

bool PreferenceStore::writeClear() {
    return step(deleteAll_.get());
}

// Stops at the first failure and forgets an entry only after its write succeeded, so the rest
// stays pending. Returns true when nothing is left, also when nothing was pending.
bool PreferenceStore::retryUnsaved() {
    if (clearUnsaved_) {
        if (!writeClear()) return false;
        clearUnsaved_ = false;
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!writeKey(*it)) return false;
        it = unsaved_.erase(it);
    }
    return true;
}

bool PreferenceStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // None of the statements returns rows, so SQLITE_DONE is the one success. The message is
    // copied before later calls on the connection can replace it.
    if (rc != SQLITE_DONE) lastError_ = sqliteMessage(db_.get());
    // Reset after failures too: a statement that is not reset cannot be bound again.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

// The pointer leads into the map and stays valid until that key is erased.
const PrefValue* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine

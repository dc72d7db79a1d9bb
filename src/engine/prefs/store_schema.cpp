/*
 * Decides whether an open SQLite database is a preference store and reads its rows into a map.
 * readStore() works from the file as a whole down to its details: header, integrity, ids, schema,
 * then the rows, ending at the first check that fails. Damage or foreign content gives Bad, for
 * which the store moves the file aside; other failures give Unavailable, which leaves it in place.
 * createStoreSchema() writes the same constants that readStore() compares.
 */
#include "engine/prefs/store_schema.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/sqlite_handle.h"
#include "engine/reflect/quoted_text.h"

namespace engine {

namespace {

// Marks the file as ours ("OBPS") so that another program's SQLite database is never taken
// for a store.
constexpr int64_t kApplicationId = 0x4F425053;
// readStore() refuses any other number, so raising this without a conversion step gets existing
// stores moved aside as Bad.
constexpr int64_t kSchemaVersion = 1;
// Compared character by character with the text SQLite keeps in its schema table, so even a
// changed space makes existing stores Bad.
constexpr std::string_view kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) "
    "STRICT, WITHOUT ROWID";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// SQLite reports a schema format newer than it knows as a plain SQLITE_ERROR.
bool isUnsupportedFormat(sqlite3* db, int rc) {
    return (rc & 0xff) == SQLITE_ERROR && sqliteMessage(db) == "unsupported file format";
}

// A lock or an I/O error falls to Unavailable. The reason is the connection's last error, so this
// must run before another call on db.
StoreReadout failure(sqlite3* db, int rc, std::string_view what) {
    StoreReadout out;
    out.state =
        isDamageCode(rc) || isUnsupportedFormat(db, rc) ? StoreState::Bad : StoreState::Unavailable;
    out.reason = std::string(what) + ": " + sqliteMessage(db);
    return out;
}

StoreReadout bad(std::string reason) {
    StoreReadout out;
    out.state = StoreState::Bad;
    out.reason = std::move(reason);
    return out;
}

// The text is fetched before its length because fetching may convert it to UTF-8 and change the
// byte count. Passing the length keeps zero bytes inside the text; SQL NULL gives "".
std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : "";
}

// Runs `sql` and calls `row` for every result row; returns the SQLite result code.
template <class RowFn>
int forEachRow(sqlite3* db, const char* sql, RowFn row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // Stopping early counts as success, so a callback that stops over bad data has to record
        // that itself, as readStore() does with rowError.
        if (!row(raw)) return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Takes the first column of the first row; value stays 0 when there is no row or the query fails.
int queryInt(sqlite3* db, const char* sql, int64_t& value) {
    value = 0;
    return forEachRow(db, sql, [&](sqlite3_stmt* s) {
        value = sqlite3_column_int64(s, 0);
        return false;
    });
}

std::string describeRow(const std::string& key) {
    return "row " + quotedText(key);
}

// The check a row must pass to be a value this store could have written.
std::optional<std::string> readRowValue(sqlite3_stmt* s, const std::string& key, PrefValue& out) {
    int64_t kind = sqlite3_column_int64(s, 1);
    // Asked before the value is fetched, since SQLite leaves the type undefined after a
    // conversion.
    int type = sqlite3_column_type(s, 2);
    if (kind == storedKindCode(PrefKind::Int)) {
        if (type != SQLITE_INTEGER) return describeRow(key) + ": int value is not an integer";
        int64_t v = sqlite3_column_int64(s, 2);
        // Checked while still 64 bits wide: 4294967297 would otherwise narrow to 1 and be
        // accepted.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return describeRow(key) + ": int value " + std::to_string(v) + " is out of range";
        out = static_cast<int32_t>(v);
        return std::nullopt;
    }
    if (kind == storedKindCode(PrefKind::Float)) {
        // SQLite keeps no NaN: binding one stores NULL, so NULL reads back as NaN.
        if (type == SQLITE_NULL) {
            out = std::numeric_limits<float>::quiet_NaN();
            return std::nullopt;
        }
        if (type != SQLITE_FLOAT) return describeRow(key) + ": float value is not a real number";
        double v = sqlite3_column_double(s, 2);
        // Infinities pass. A finite number beyond the float range is never cast, as that would be
        // undefined behaviour. The comparison below then refuses what a float cannot hold exactly:
        // 0.5 passes, while the double 0.1 does not, because its nearest float is about
        // 0.1000000015.
        bool inRange = !std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max();
        auto f = inRange ? static_cast<float>(v) : 0.0f;
        if (!inRange || static_cast<double>(f) != v)
            return describeRow(key) + ": float value " + std::to_string(v) +
                   " is not a 32-bit float";
        out = f;
        return std::nullopt;
    }
    if (kind == storedKindCode(PrefKind::Text)) {
        if (type != SQLITE_TEXT) return describeRow(key) + ": text value is not text";
        out = textColumn(s, 2);
        return std::nullopt;
    }
    return describeRow(key) + ": unknown kind " + std::to_string(kind);
}

// The file versions in an SQLite header (bytes 18 and 19) are 1 or 2; SQLite opens a file of a
// later write version for reading only, so every write would fail in every session. A file that
// is too short or not SQLite at all is left to SQLite to judge.
std::optional<std::string> headerProblem(const char* file) {
    // SQLite gives no file name for an in-memory or temporary database, so there is no header to
    // look at.
    if (!file || !*file) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    char header[100];
    if (!in.read(header, sizeof header)) return std::nullopt;
    // The length 16 takes in the zero byte that ends the signature; a view made from the literal
    // alone would stop before it.
    if (std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16))
        return std::nullopt;
    // Where char is signed, a byte of 200 would otherwise be reported as -56.
    const int write = static_cast<unsigned char>(header[18]);
    const int read = static_cast<unsigned char>(header[19]);
    if (write < 1 || write > 2 || read < 1 || read > 2)
        return "unsupported file format: file versions " + std::to_string(write) + "/" +
               std::to_string(read);
    return std::nullopt;
}

}  // namespace

// These numbers are stored in files, so they must keep their meaning. They are separate from the
// enum's own values (Int is 0 there, 1 here), so reordering the enum does not change them.
int storedKindCode(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return 1;
        case PrefKind::Float:
            return 2;
        case PrefKind::Text:
            return 3;
    }
    return 0;
}

StoreReadout readStore(sqlite3* db) {
    // Comes before the SQL checks, which could read a file of a later write version without
    // complaint.
    if (std::optional<std::string> problem = headerProblem(sqlite3_db_filename(db, "main")))
        return bad(*problem);
    std::string check;
    // quick_check answers with a single "ok" or with a row for each problem, so the joined text
    // equals "ok" only when nothing was found.
    int rc = forEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (!check.empty()) check += "; ";
        check += textColumn(s, 0);
        return true;
    });
    if (rc != SQLITE_OK) return failure(db, rc, "integrity check failed");
    if (check != "ok") return bad("integrity check: " + check);

    int64_t applicationId = 0;
    int64_t version = 0;
    if ((rc = queryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK)
        return failure(db, rc, "cannot read the application id");
    if ((rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK)
        return failure(db, rc, "cannot read the schema version");

    // Counts indexes, views and triggers as well as tables. The primary key of a WITHOUT ROWID
    // table has no entry of its own, so a store has exactly one object.
    int objects = 0;
    std::string tableSql;
    rc = forEachRow(db, "SELECT name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
        ++objects;
        if (textColumn(s, 0) == "prefs") tableSql = textColumn(s, 1);
        return true;
    });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot read the schema");

    // Having no tables is not enough: a database that carries another application id or version is
    // refused below.
    if (objects == 0 && applicationId == 0 && version == 0) {
        StoreReadout out;
        out.state = StoreState::Empty;
        return out;
    }
    if (applicationId != kApplicationId)
        return bad("application id " + std::to_string(applicationId) +
                   " does not mark a preference store");
    if (version != kSchemaVersion)
        return bad("schema version " + std::to_string(version) + " is not " +
                   std::to_string(kSchemaVersion));
    if (objects != 1 || tableSql != kTableSql) return bad("unexpected schema");

    StoreReadout out;
    std::optional<std::string> rowError;
    rc = forEachRow(db, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* s) {
        std::string key = textColumn(s, 0);
        PrefValue value;
        rowError = readRowValue(s, key, value);
        // The first bad row ends the read, and the rows collected so far are dropped with out.
        if (rowError) return false;
        out.values.emplace(std::move(key), std::move(value));
        return true;
    });
    if (rc != SQLITE_OK) return failure(db, rc, "cannot read the rows");
    if (rowError) return bad(*rowError);
    out.state = StoreState::Valid;
    return out;
}

bool createStoreSchema(sqlite3* db, std::string& error) {
    // IMMEDIATE takes the write lock at the start, so a locked file fails before anything changes.
    // Both ids belong to the same transaction as the table.
    std::string sql = "BEGIN IMMEDIATE; " + std::string(kTableSql) +
                      "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                      "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Copied before ROLLBACK, which would replace the message. If BEGIN itself failed there is
    // nothing to roll back, and that error is ignored.
    error = sqliteMessage(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine

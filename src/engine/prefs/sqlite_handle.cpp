/*
 * Frees connections and statements for their smart pointers; a null connection, as a failed open
 * can leave, reads as "out of memory".
 */
#include "engine/prefs/sqlite_handle.h"

#include <sqlite3.h>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::string sqliteMessage(sqlite3* db) {
    if (!db) return "out of memory";
    return sqlite3_errmsg(db);
}

}  // namespace engine

/*
 * Times one saved preference write through PreferenceStore against the same upsert made straight
 * through SQLite, so the gap between the two is the store's own cost. Both benchmarks start from a
 * deleted database file in one shared directory and rewrite a single key with a rising value, one
 * commit per iteration.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/store_schema.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks write files in this one directory, so they measure the same disk. It is
// removed when the program exits.
class BenchDir {
  public:
    // The process id in the name keeps two runs at the same time out of each other's files.
    BenchDir()
        : path_(fs::temp_directory_path() / ("offroad-bench-prefs-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~BenchDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& benchDir() {
    static const BenchDir dir;
    return dir.path();
}

void removeDatabase(const fs::path& file) {
    std::error_code ec;
    // WAL mode keeps two files beside the database: raw.sqlite also has raw.sqlite-wal and
    // raw.sqlite-shm. A missing one is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(fs::path(file) += suffix, ec);
}

void storeSetInt(benchmark::State& state) {
    fs::path file = benchDir() / "store.sqlite";
    removeDatabase(file);
    engine::Log log;
    log.setEcho(false);
    auto store = engine::PreferenceStore::open(file, log);
    if (!store->isSaved()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t value = 0;
    // One write and its commit: a frame that writes one key.
    for (auto _ : state) {
        store->setInt("Cash", ++value);
        store->commit();
    }
    if (!store->isSaved()) state.SkipWithError("a write was not saved");
    store.reset();
    removeDatabase(file);
}

// The same table, upsert and WAL limits as the store, driven straight through SQLite.
void rawSqliteUpsert(benchmark::State& state) {
    fs::path file = benchDir() / "raw.sqlite";
    removeDatabase(file);
    sqlite3* db = nullptr;
    std::string error;
    sqlite3_stmt* upsert = nullptr;
    // The chain stops at the first failure, and the statement can be prepared only once its table
    // exists.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(db, engine::kWalLimitsSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !engine::createStoreSchema(db, error) ||
        sqlite3_prepare_v2(db, engine::kUpsertSql, -1, &upsert, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot set up the database");
        sqlite3_close(db);
        return;
    }
    const int intKind = engine::storedKindCode(engine::PrefKind::Int);
    int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "Cash", 4, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, intKind);
        sqlite3_bind_int(upsert, 3, ++value);
        // No transaction is open, so each step commits by itself, matching the store's commit().
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        // A stepped statement must be reset before it takes new bindings.
        sqlite3_reset(upsert);
    }
    // An unfinalized statement would make sqlite3_close fail with SQLITE_BUSY.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    removeDatabase(file);
}

// Wall time includes waits for the disk, which CPU time leaves out.
BENCHMARK(storeSetInt)->UseRealTime();
BENCHMARK(rawSqliteUpsert)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

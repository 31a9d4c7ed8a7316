#include "platform/services/PrefsDatabase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/services/SqliteFirstRow.h"

namespace engine::services {
namespace {

using Status = PrefsOpenResult::Status;

// Bump when the table layout changes, and teach CheckVersion to upgrade files of older versions.
constexpr int kSchemaVersion = 1;

// The CHECK keeps every row's value of the type its kind names, whoever writes the file.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
    name TEXT PRIMARY KEY NOT NULL,
    kind TEXT NOT NULL,
    value ANY NOT NULL,
    CHECK ((kind = 'int' AND typeof(value) = 'integer') OR
           (kind = 'float' AND typeof(value) = 'real') OR
           (kind = 'string' AND typeof(value) = 'text'))
) STRICT, WITHOUT ROWID;
)sql";

constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE name = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (name, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (name) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE name = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";

PrefsOpenResult Failure(Status status, std::string reason) {
    return {status, nullptr, std::move(reason)};
}

PrefsOpenResult SqlFailure(int code, std::string message) {
    return Failure(IsDamage(code) ? Status::Damaged : Status::Unavailable, std::move(message));
}

std::optional<PrefsOpenResult> CheckIntegrity(sqlite3* db) {
    const FirstRow check = QueryFirstRow(db, "PRAGMA quick_check(1)");
    if (check.code != SQLITE_OK) {
        return SqlFailure(check.code, check.message);
    }
    if (check.text != "ok") {
        std::string report = check.text;
        std::replace(report.begin(), report.end(), '\n', ' ');
        return Failure(Status::Damaged, "integrity check failed: " + report);
    }
    return std::nullopt;
}

// Tells whether the file still needs its table; a schema this code cannot use is damage.
std::optional<PrefsOpenResult> CheckVersion(sqlite3* db, bool& needsSchema) {
    const FirstRow version = QueryFirstRow(db, "PRAGMA user_version");
    if (version.code != SQLITE_OK) {
        return SqlFailure(version.code, version.message);
    }
    if (version.number == kSchemaVersion) {
        needsSchema = false;
        return std::nullopt;
    }
    if (version.number > kSchemaVersion) {
        return Failure(Status::Newer, "prefs format version " + std::to_string(version.number) +
                                          ", this game reads " + std::to_string(kSchemaVersion));
    }
    if (version.number != 0) {
        return Failure(Status::Damaged, "unknown prefs format version " +
                                            std::to_string(version.number) + " (this game reads " +
                                            std::to_string(kSchemaVersion) + ")");
    }
    const FirstRow objects = QueryFirstRow(db, "SELECT count(*) FROM sqlite_schema");
    if (objects.code != SQLITE_OK) {
        return SqlFailure(objects.code, objects.message);
    }
    if (objects.number != 0) {
        return Failure(Status::Damaged, "it holds other tables and no prefs format version");
    }
    needsSchema = true;
    return std::nullopt;
}

std::optional<PrefsOpenResult> UseWriteAheadLog(sqlite3* db) {
    const FirstRow mode = QueryFirstRow(db, "PRAGMA journal_mode = WAL");
    if (mode.code != SQLITE_OK) {
        return SqlFailure(mode.code, mode.message);
    }
    if (mode.text != "wal") {
        return Failure(Status::Unavailable,
                       "cannot use a write-ahead log (journal mode stays " + mode.text + ")");
    }
    // A commit survives the game being killed without waiting for the disk, which on a phone's
    // flash can take longer than a frame; only a power cut can lose the last few commits.
    const FirstRow sync = QueryFirstRow(db, "PRAGMA synchronous = NORMAL");
    if (sync.code != SQLITE_OK) {
        return SqlFailure(sync.code, sync.message);
    }
    return std::nullopt;
}

std::optional<PrefsOpenResult> Exec(sqlite3* db, const std::string& sql) {
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return SqlFailure(code, sqlite3_errmsg(db));
    }
    return std::nullopt;
}

std::optional<PrefsOpenResult> CreateSchema(sqlite3* db) {
    return Exec(db, std::string(kCreateTable) +
                        "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";");
}

// Reads the format and creates the table in one immediate transaction, so a launch that creates
// the table at the same moment can never make a fresh file look like someone else's database.
std::optional<PrefsOpenResult> CheckOrCreateSchema(sqlite3* db) {
    if (auto problem = Exec(db, "BEGIN IMMEDIATE")) {
        return problem;
    }
    bool needsSchema = false;
    std::optional<PrefsOpenResult> problem = CheckVersion(db, needsSchema);
    if (!problem && needsSchema) {
        problem = CreateSchema(db);
    }
    if (!problem) {
        problem = Exec(db, "COMMIT");
    }
    if (problem) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return problem;
}

int Prepare(sqlite3* db, const char* sql, StatementPtr& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// Preparing against the file's table is the schema check: a missing table or column fails here.
std::optional<PrefsOpenResult> PrepareStatements(PrefsDatabase& database) {
    sqlite3* db = database.db.get();
    for (auto [sql, statement] :
         {std::pair{kSelect, &database.select}, std::pair{kUpsert, &database.upsert},
          std::pair{kRemove, &database.remove}, std::pair{kRemoveAll, &database.removeAll}}) {
        const int code = Prepare(db, sql, *statement);
        if (code == SQLITE_ERROR) {
            return Failure(Status::Damaged,
                           std::string("unusable prefs table: ") + sqlite3_errmsg(db));
        }
        if (code != SQLITE_OK) {
            return SqlFailure(code, sqlite3_errmsg(db));
        }
    }
    return std::nullopt;
}

void SetCheckpointOnClose(sqlite3* db, bool enabled) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1,
                      static_cast<int*>(nullptr));
}

}  // namespace

PrefsOpenResult OpenPrefsDatabase(const std::filesystem::path& file) {
    auto database = std::make_unique<PrefsDatabase>();
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->db.reset(db);
    if (code != SQLITE_OK) {
        return Failure(Status::Unavailable, db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    }
    // Nothing may write to the file before it has passed every check, so that a file which is
    // moved aside keeps its bytes: no checkpoint on close, and no switch to WAL until then.
    SetCheckpointOnClose(db, false);
    sqlite3_busy_timeout(db, kPrefsBusyTimeoutMs);

    if (auto problem = CheckIntegrity(db)) {
        return std::move(*problem);
    }
    if (auto problem = CheckOrCreateSchema(db)) {
        return std::move(*problem);
    }
    if (auto problem = PrepareStatements(*database)) {
        return std::move(*problem);
    }
    if (auto problem = UseWriteAheadLog(db)) {
        return std::move(*problem);
    }
    SetCheckpointOnClose(db, true);
    return {Status::Ready, std::move(database), {}};
}

PrefsOpenResult OpenPrefsDatabaseInMemory() {
    auto database = std::make_unique<PrefsDatabase>();
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    database->db.reset(db);
    if (code != SQLITE_OK) {
        return Failure(Status::Unavailable, db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    }
    if (auto problem = CheckOrCreateSchema(db)) {
        return std::move(*problem);
    }
    if (auto problem = PrepareStatements(*database)) {
        return std::move(*problem);
    }
    return {Status::Ready, std::move(database), {}};
}

}  // namespace engine::services

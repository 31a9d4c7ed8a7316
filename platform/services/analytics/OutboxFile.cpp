/*
 * Opens connections to the outbox file and decides whether the file can be used. OpenOutboxFile
 * runs its steps in a fixed order: integrity, layout, write-ahead log, then the schema if the
 * database is still empty. Each step returns nothing to let the opening go on, or a finished
 * failure that ends it. ConnectToOutboxFile repeats none of the checks, so it counts on
 * OpenOutboxFile having succeeded on the same file first.
 */
#include "platform/services/analytics/OutboxFile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/services/SqliteFirstRow.h"

namespace engine::services {
namespace {

using Status = OutboxOpenResult::Status;

// Bump when the table layout changes, and teach CheckVersion to upgrade older files.
constexpr int kSchemaVersion = 1;
// The writer thread and the delivery workers take turns on the file; each waits this long.
constexpr int kBusyTimeoutMs = 5000;

// seq is SQLite's own row number, so an insert that leaves it out gets one above the largest
// present. Without AUTOINCREMENT, the number of a deleted newest row can be given out again. The
// index lets a reader walk one service's rows oldest first without sorting.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
    seq INTEGER PRIMARY KEY,
    id TEXT NOT NULL UNIQUE,
    service TEXT NOT NULL,
    payload TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    next_try_ms INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX IF NOT EXISTS events_by_service ON events (service, seq);
)sql";

// Touches every column, so a file with a different layout fails here and counts as damaged.
constexpr const char* kLayoutProbe =
    "SELECT seq, id, service, payload, created_ms, attempts, next_try_ms FROM events LIMIT 0";

OutboxOpenResult Failure(Status status, std::string reason) {
    return {status, nullptr, std::move(reason)};
}

// SQLite keeps only the message of the latest call on db, so this must run before anything else
// uses the connection. The text is copied into the result and outlives the connection.
OutboxOpenResult SqlFailure(int code, sqlite3* db) {
    return Failure(IsDamage(code) ? Status::Damaged : Status::Unavailable, sqlite3_errmsg(db));
}

std::optional<OutboxOpenResult> CheckIntegrity(sqlite3* db) {
    const FirstRow check = QueryFirstRow(db, "PRAGMA quick_check(1)");
    if (check.code != SQLITE_OK) {
        return SqlFailure(check.code, db);
    }
    if (check.text != "ok") {
        std::string report = check.text;
        std::replace(report.begin(), report.end(), '\n', ' ');
        return Failure(Status::Damaged, "integrity check failed: " + report);
    }
    return std::nullopt;
}

// A new database reports version 0, so 0 with no objects means a fresh file that needs the schema,
// while 0 with objects means somebody else's database. Version 1 goes on to the layout probe, and
// 2 would be refused as Damaged. needsSchema is set only when nothing is returned.
std::optional<OutboxOpenResult> CheckLayout(sqlite3* db, bool& needsSchema) {
    const FirstRow version = QueryFirstRow(db, "PRAGMA user_version");
    if (version.code != SQLITE_OK) {
        return SqlFailure(version.code, db);
    }
    if (version.number == 0) {
        const FirstRow objects = QueryFirstRow(db, "SELECT count(*) FROM sqlite_schema");
        if (objects.code != SQLITE_OK) {
            return SqlFailure(objects.code, db);
        }
        if (objects.number != 0) {
            return Failure(Status::Damaged, "it holds other tables and no outbox format version");
        }
        needsSchema = true;
        return std::nullopt;
    }
    if (version.number != kSchemaVersion) {
        return Failure(Status::Damaged,
                       "unknown outbox format version " + std::to_string(version.number));
    }
    std::string error;
    // Preparing the probe already resolves every column name, so a missing one fails here without
    // a row being read.
    if (PrepareOutboxStatement(db, kLayoutProbe, error) == nullptr) {
        return Failure(Status::Damaged, "unusable outbox table: " + error);
    }
    needsSchema = false;
    return std::nullopt;
}

// A commit reaches the operating system before it returns, so it survives the game being
// killed; only a power cut between checkpoints can lose the newest events.
std::optional<OutboxOpenResult> UseWriteAheadLog(sqlite3* db) {
    const FirstRow mode = QueryFirstRow(db, "PRAGMA journal_mode = WAL");
    if (mode.code != SQLITE_OK) {
        return SqlFailure(mode.code, db);
    }
    if (mode.text != "wal") {
        return Failure(Status::Unavailable,
                       "cannot use a write-ahead log (journal mode stays " + mode.text + ")");
    }
    // The journal mode is stored in the file, but this setting belongs to the connection, which is
    // why ConnectToOutboxFile sets it again.
    const FirstRow sync = QueryFirstRow(db, "PRAGMA synchronous = NORMAL");
    if (sync.code != SQLITE_OK) {
        return SqlFailure(sync.code, db);
    }
    return std::nullopt;
}

// The version number is written in the same transaction as the table. If the game is killed
// halfway, the file is still at version 0 with no objects, and the next opening starts over.
std::optional<OutboxOpenResult> CreateSchema(sqlite3* db) {
    const std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                            "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // The failure is built before the rollback, which would replace SQLite's error message.
        OutboxOpenResult failure = SqlFailure(code, db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    return std::nullopt;
}

// The SQLite option is a negative one, hence the swapped 0 and 1. While checkpoints on close are
// off, closing the last connection does not copy the write-ahead log into the main file.
void SetCheckpointOnClose(sqlite3* db, bool enabled) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1,
                      static_cast<int*>(nullptr));
}

OutboxOpenResult OpenConnection(const std::filesystem::path& file, int flags) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle that must be closed, so it is owned before the
    // code is looked at. NOMUTEX means that two threads must not use this connection at the same
    // time.
    SqlitePtr owned(db);
    if (code != SQLITE_OK) {
        return Failure(Status::Unavailable, db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return {Status::Ready, std::move(owned), {}};
}

}  // namespace

OutboxOpenResult OpenOutboxFile(const std::filesystem::path& file) {
    OutboxOpenResult opened = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (opened.status != Status::Ready) {
        return opened;
    }
    sqlite3* db = opened.db.get();
    // Nothing may write to the file before it has passed every check, so that a file which is
    // moved aside keeps its bytes.
    SetCheckpointOnClose(db, false);
    bool needsSchema = false;
    if (auto problem = CheckIntegrity(db)) {
        return std::move(*problem);
    }
    if (auto problem = CheckLayout(db, needsSchema)) {
        return std::move(*problem);
    }
    if (auto problem = UseWriteAheadLog(db)) {
        return std::move(*problem);
    }
    if (needsSchema) {
        if (auto problem = CreateSchema(db)) {
            return std::move(*problem);
        }
    }
    // The file is accepted, so the last connection to close may again fold the log into it. The
    // early returns above close the connection with this still off.
    SetCheckpointOnClose(db, true);
    return opened;
}

OutboxOpenResult ConnectToOutboxFile(const std::filesystem::path& file) {
    // Without the CREATE flag a missing file is reported as Unavailable and not made anew without
    // a schema.
    OutboxOpenResult opened = OpenConnection(file, SQLITE_OPEN_READWRITE);
    if (opened.status != Status::Ready) {
        return opened;
    }
    const FirstRow sync = QueryFirstRow(opened.db.get(), "PRAGMA synchronous = NORMAL");
    if (sync.code != SQLITE_OK) {
        return SqlFailure(sync.code, opened.db.get());
    }
    return opened;
}

// error is written only on failure, so a caller preparing several statements keeps an earlier
// message when later ones succeed.
StatementPtr PrepareOutboxStatement(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StatementPtr statement(raw);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return statement;
}

}  // namespace engine::services

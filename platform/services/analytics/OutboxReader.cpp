/*
 * Gives a delivery worker its view of the stored events. ReadDue copies out a batch of rows, and
 * their seq values later go to Remove or PutOff, depending on how the delivery went. Both run
 * through ForEachInTransaction, so a batch is changed as a whole or not at all. NextDueMs tells
 * how long there is nothing to do. Connect prepares the four statements once, and they are reused
 * for as long as the reader lives.
 */
#include "platform/services/analytics/OutboxReader.h"

#include "platform/engine/log/Log.h"

namespace engine::services {
namespace {

// New rows have next_try_ms 0 and are due at once. With now at 1000 and a longest delay of 500, ?3
// is 1500: rows set to 900 or 1600 are picked, and one set to 1200 waits.
constexpr const char* kSelectDue =
    "SELECT seq, id, service, payload, created_ms, attempts FROM events "
    "WHERE service = ?1 AND (next_try_ms <= ?2 OR next_try_ms > ?3) ORDER BY seq LIMIT ?4";
constexpr const char* kNextDue = "SELECT min(next_try_ms) FROM events WHERE service = ?1";
constexpr const char* kRemove = "DELETE FROM events WHERE seq = ?1";
constexpr const char* kPutOff =
    "UPDATE events SET attempts = attempts + 1, next_try_ms = ?2 WHERE seq = ?1";

// The text is fetched before its length, because fetching may convert the value and change its
// byte count. Passing the length keeps any NUL bytes inside the text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int length = sqlite3_column_bytes(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)};
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so the string must stay
// alive and unchanged while the statement runs.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.c_str(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

}  // namespace

std::unique_ptr<OutboxReader> OutboxReader::Connect(const std::filesystem::path& file,
                                                    std::string& error) {
    OutboxOpenResult opened = ConnectToOutboxFile(file);
    if (opened.status != OutboxOpenResult::Status::Ready) {
        error = opened.reason;
        return nullptr;
    }
    sqlite3* db = opened.db.get();
    // Declared after opened, so on an early return the statements are finalized before their
    // connection closes.
    Statements statements;
    statements.selectDue = PrepareOutboxStatement(db, kSelectDue, error);
    statements.nextDue = PrepareOutboxStatement(db, kNextDue, error);
    statements.remove = PrepareOutboxStatement(db, kRemove, error);
    statements.putOff = PrepareOutboxStatement(db, kPutOff, error);
    // All four are tried before this check, so when several fail, error holds the message of the
    // last one.
    if (!statements.selectDue || !statements.nextDue || !statements.remove || !statements.putOff) {
        return nullptr;
    }
    return std::unique_ptr<OutboxReader>(
        new OutboxReader(std::move(opened.db), std::move(statements), file.string()));
}

OutboxReader::OutboxReader(SqlitePtr db, Statements statements, std::string name)
    : db_(std::move(db)), statements_(std::move(statements)), name_(std::move(name)) {
}

OutboxReader::~OutboxReader() = default;

bool OutboxReader::ReadDue(const std::string& service, std::int64_t nowMs,
                           std::chrono::milliseconds maxDelay, std::size_t maxRows,
                           std::vector<OutboxRow>& rows) {
    rows.clear();
    sqlite3_stmt* select = statements_.selectDue.get();
    const StatementUse use(select);
    BindText(select, 1, service);
    sqlite3_bind_int64(select, 2, nowMs);
    sqlite3_bind_int64(select, 3, nowMs + maxDelay.count());
    sqlite3_bind_int64(select, 4, static_cast<sqlite3_int64>(maxRows));
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        OutboxRow row;
        row.seq = sqlite3_column_int64(select, 0);
        row.id = ColumnText(select, 1);
        row.service = ColumnText(select, 2);
        row.payload = ColumnText(select, 3);
        row.createdMs = sqlite3_column_int64(select, 4);
        row.attempts = sqlite3_column_int(select, 5);
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error, perhaps after some rows were read. Those are thrown away, so
    // the caller gets a full answer or none.
    if (code != SQLITE_DONE) {
        LogFailure("read events of " + service);
        rows.clear();
        return false;
    }
    return true;
}

std::optional<std::int64_t> OutboxReader::NextDueMs(const std::string& service) {
    sqlite3_stmt* next = statements_.nextDue.get();
    const StatementUse use(next);
    BindText(next, 1, service);
    // min() yields one row even when the service has no events, with NULL in it, so the column
    // type is what tells. A failed step also comes back empty. The time returned may lie in the
    // past, and is 0 for a row not yet put off.
    if (sqlite3_step(next) != SQLITE_ROW || sqlite3_column_type(next, 0) == SQLITE_NULL) {
        return std::nullopt;
    }
    return sqlite3_column_int64(next, 0);
}

// A seq whose row is already gone, for instance dropped at the cap, deletes nothing and still
// counts as success.
bool OutboxReader::Remove(std::span<const std::int64_t> seqs) {
    return ForEachInTransaction(seqs, statements_.remove.get(), std::nullopt, "remove events");
}

bool OutboxReader::PutOff(std::span<const std::int64_t> seqs, std::int64_t nextTryMs) {
    return ForEachInTransaction(seqs, statements_.putOff.get(), nextTryMs, "put off events");
}

// statement must take the seq as ?1, and a ?2 only when nextTryMs is given. An empty list succeeds
// without opening a transaction.
bool OutboxReader::ForEachInTransaction(std::span<const std::int64_t> seqs, sqlite3_stmt* statement,
                                        std::optional<std::int64_t> nextTryMs, const char* what) {
    if (seqs.empty()) {
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so any wait for another connection's write
    // happens here and not halfway through the batch.
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure(what);
        return false;
    }
    for (const std::int64_t seq : seqs) {
        const StatementUse use(statement);
        sqlite3_bind_int64(statement, 1, seq);
        if (nextTryMs) {
            sqlite3_bind_int64(statement, 2, *nextTryMs);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            // Logged before the rollback, while SQLite's message still describes this step.
            LogFailure(what);
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    // A COMMIT that fails because the file is busy leaves the transaction open. Without the
    // rollback, the next BEGIN on this connection would fail.
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure(what);
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

void OutboxReader::LogFailure(const std::string& what) const {
    Log::Error("Analytics outbox " + name_ + ": cannot " + what + ": " + sqlite3_errmsg(db_.get()));
}

}  // namespace engine::services

/*
 * Runs one statement for a single step and copies out what it needs before the statement is
 * finalized.
 */
#include "platform/services/SqliteFirstRow.h"

#include "platform/services/SqliteHandles.h"

namespace engine::services {

FirstRow QueryFirstRow(sqlite3* db, const char* sql) {
    FirstRow row;
    sqlite3_stmt* raw = nullptr;
    row.code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (row.code == SQLITE_OK) {
        row.code = sqlite3_step(raw);
    }
    if (row.code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        // An SQL NULL comes back as a null pointer, which a std::string must not be given.
        row.text = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        row.number = sqlite3_column_int64(raw, 0);
        row.code = SQLITE_OK;
    } else if (row.code == SQLITE_DONE) {
        row.code = SQLITE_OK;
    } else {
        row.message = sqlite3_errmsg(db);
    }
    return row;
}

bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, masks to
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace engine::services

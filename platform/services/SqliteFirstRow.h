#pragma once

// Small SQLite reads the services' files share: the first column of a query's first row, and
// whether an error code means the file itself is damaged.

#include <sqlite3.h>

#include <string>

namespace engine::services {

struct FirstRow {
    int code = SQLITE_OK;
    std::string message;  // Set when code is not SQLITE_OK.
    std::string text;
    sqlite3_int64 number = 0;
};

// Runs a query and keeps the first column of its first row; no row is not an error.
FirstRow QueryFirstRow(sqlite3* db, const char* sql);

// A corrupt file, or one that is no database at all.
bool IsDamage(int code);

}  // namespace engine::services

#pragma once

// A plain SQLite connection for tests that prepare files or hold locks behind the store's back.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::services::test {

class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawSqlite() { sqlite3_close_v2(db_); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Returns SQLite's error message, or an empty string when every statement ran.
    std::string Exec(const std::string& sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        std::string error = code == SQLITE_OK ? "" : (message != nullptr ? message : "failed");
        sqlite3_free(message);
        return error;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::services::test

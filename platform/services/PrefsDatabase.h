#pragma once

// Opening the SQLite file behind KeyValueStore: integrity and schema checks, journal settings and
// the cached statements.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/SqliteHandles.h"

namespace engine::services {

// One launch owns the file, so only an outside tool (a backup, an inspector) can hold it busy;
// a write waits that out rather than failing.
constexpr int kPrefsBusyTimeoutMs = 5000;

struct PrefsDatabase {
    SqlitePtr db;
    // Declared after db so they are finalized before it closes.
    StatementPtr select;     // ?1 name -> kind, value
    StatementPtr upsert;     // ?1 name, ?2 kind, ?3 value
    StatementPtr remove;     // ?1 name
    StatementPtr removeAll;  //
};

struct PrefsOpenResult {
    enum class Status { Ready, Damaged, Newer, Unavailable };

    Status status = Status::Unavailable;
    std::unique_ptr<PrefsDatabase> database;  // Set when Ready.
    std::string reason;                       // Set otherwise.
};

// Damaged means the file itself is bad (not a database, fails the integrity check, or holds a
// schema this code cannot use); Newer means a later version of the game wrote it, so it must be
// left exactly as it is; Unavailable means it could not be opened right now (missing
// permission, locked by another process, I/O error) and must be left where it is.
PrefsOpenResult OpenPrefsDatabase(const std::filesystem::path& file);
PrefsOpenResult OpenPrefsDatabaseInMemory();

}  // namespace engine::services

#pragma once

// The SQLite file behind the analytics outbox: checks, schema and journal settings, and the
// connections the writer thread and the delivery workers use. One row per event.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/SqliteHandles.h"

namespace engine::services {

struct OutboxRow {
    std::int64_t seq = 0;  // Storage order; the oldest row has the smallest.
    std::string id;        // The event's unique id, sent with it.
    std::string service;
    std::string payload;
    std::int64_t createdMs = 0;  // Wall-clock time the event was handed in.
    int attempts = 0;
};

struct OutboxOpenResult {
    enum class Status { Ready, Damaged, Unavailable };

    Status status = Status::Unavailable;
    SqlitePtr db;        // Set when Ready.
    std::string reason;  // Set otherwise.
};

// Creates the file when missing. Damaged means the file itself is bad (not a database, fails
// the integrity check, holds a layout this code cannot use); Unavailable means it cannot be
// used right now and must be left where it is.
OutboxOpenResult OpenOutboxFile(const std::filesystem::path& file);

// A further connection to a file OpenOutboxFile has prepared; never creates it.
OutboxOpenResult ConnectToOutboxFile(const std::filesystem::path& file);

// Prepares a statement that lives as long as the connection; null (and SQLite's message in
// error) when it cannot be prepared.
StatementPtr PrepareOutboxStatement(sqlite3* db, const char* sql, std::string& error);

}  // namespace engine::services

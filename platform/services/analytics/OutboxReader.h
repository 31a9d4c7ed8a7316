#pragma once

// A delivery worker's own connection to the outbox file: reads the batches that are due, deletes
// what was delivered or rejected, and puts off what must be tried again.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/analytics/OutboxFile.h"

namespace engine::services {

class OutboxReader {
public:
    // Null (and the reason) when the file cannot be opened.
    static std::unique_ptr<OutboxReader> Connect(const std::filesystem::path& file,
                                                 std::string& error);
    ~OutboxReader();
    OutboxReader(const OutboxReader&) = delete;
    OutboxReader& operator=(const OutboxReader&) = delete;

    // The oldest rows of the service that are due at nowMs, at most maxRows of them. A row put
    // off further ahead than maxDelay counts as due, so a clock set back cannot strand it.
    // False (with a log line) when the file cannot be read.
    bool ReadDue(const std::string& service, std::int64_t nowMs, std::chrono::milliseconds maxDelay,
                 std::size_t maxRows, std::vector<OutboxRow>& rows);
    // When the next row of the service falls due; empty when it has none.
    std::optional<std::int64_t> NextDueMs(const std::string& service);

    bool Remove(std::span<const std::int64_t> seqs);
    bool PutOff(std::span<const std::int64_t> seqs, std::int64_t nextTryMs);

private:
    struct Statements {
        StatementPtr selectDue;  // ?1 service, ?2 now, ?3 latest sensible next try, ?4 limit
        StatementPtr nextDue;    // ?1 service
        StatementPtr remove;     // ?1 seq
        StatementPtr putOff;     // ?1 seq, ?2 next try
    };

    OutboxReader(SqlitePtr db, Statements statements, std::string name);

    bool ForEachInTransaction(std::span<const std::int64_t> seqs, sqlite3_stmt* statement,
                              std::optional<std::int64_t> nextTryMs, const char* what);
    void LogFailure(const std::string& what) const;

    SqlitePtr db_;
    Statements statements_;
    std::string name_;
};

}  // namespace engine::services

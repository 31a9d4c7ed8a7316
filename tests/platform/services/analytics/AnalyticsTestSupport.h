/*
 * Lets tests follow work done on service threads by polling for its visible results instead of
 * sleeping for fixed times. Retries are made short enough to happen within a test, while log lines
 * and stored rows are read through a lock or a separate database connection.
 */
#pragma once

// Shared pieces of the analytics tests: quick delivery settings, waiting with a generous
// deadline, a log capture that service threads may write to, and the rows left in an outbox.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/DeliveryWorker.h"

namespace engine::services::test {

inline DeliveryOptions QuickDelivery() {
    DeliveryOptions options;
    options.http.connectTimeout = std::chrono::milliseconds(1000);
    options.http.totalTimeout = std::chrono::milliseconds(1000);
    // No pause between sends, and retries begin at 20 ms and stay at or below 200 ms, so a test
    // that needs several attempts still ends quickly.
    options.sendInterval = std::chrono::milliseconds(0);
    options.firstRetryDelay = std::chrono::milliseconds(20);
    options.maxRetryDelay = std::chrono::milliseconds(200);
    return options;
}

// Only to keep a broken test from hanging; nothing is timed.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::seconds deadline = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition runs on the caller's thread and is tried before the deadline is looked at, so
    // one that already holds returns without sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SharedLogCapture {
public:
    SharedLogCapture()
        : id_(Log::AddSink([this](const LogLine& line) {
              std::lock_guard lock(mutex_);
              lines_.push_back(line.text);
          })) {}
    // The sink holds a pointer to this object, so it is removed before the members it writes to
    // are destroyed. Copying is ruled out for the same reason.
    ~SharedLogCapture() { Log::RemoveSink(id_); }
    SharedLogCapture(const SharedLogCapture&) = delete;
    SharedLogCapture& operator=(const SharedLogCapture&) = delete;

    std::size_t CountContaining(const std::string& part) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::ranges::count_if(
            lines_, [&](const std::string& text) { return text.find(part) != std::string::npos; }));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller can walk through the lines while other threads go on
        // logging.
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    // Declared last so that the mutex and the list exist before the sink is registered and can
    // receive its first line.
    Log::SinkId id_;
};

// The event ids stored in an outbox file, oldest first, read behind the outbox's back.
inline std::vector<std::string> StoredEventIds(const std::filesystem::path& file,
                                               const std::string& service = {}) {
    std::vector<std::string> ids;
    sqlite3* db = nullptr;
    // Read-only opening never creates a missing file. A failure here or in preparing the query
    // gives an empty list, just as an empty outbox does.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = service.empty()
                                    ? "SELECT id FROM events ORDER BY seq"
                                    : "SELECT id FROM events WHERE service = ?1 ORDER BY seq";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            if (!service.empty()) {
                sqlite3_bind_text(statement, 1, service.c_str(), -1, SQLITE_TRANSIENT);
            }
            while (sqlite3_step(statement) == SQLITE_ROW) {
                ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    // Also needed after a failed open, since SQLite usually hands out a handle even then; a null
    // one is ignored.
    sqlite3_close_v2(db);
    return ids;
}

}  // namespace engine::services::test

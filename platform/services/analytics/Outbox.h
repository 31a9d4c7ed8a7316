#pragma once

// The analytics outbox: events waiting to be delivered to the analytics services, one row each
// in an SQLite file in the data folder.
//
// The game hands events in on the main thread (Add touches no disk and takes a few microseconds)
// and calls Commit() once a frame, which passes that frame's events to the outbox's writer thread;
// the writer stores them together in one transaction. An event is acknowledged once that
// transaction has committed: from then on it survives the game being killed, until a delivery
// worker has had it accepted by its service and deletes it. When the stored events reach the cap,
// the oldest are dropped (and counted in a log line).
//
// Nothing creates the file but Open, so nothing is kept before the game (once the player has
// consented) opens the outbox. A damaged file is moved aside and a new one started.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/SqliteHandles.h"

namespace engine::services {

struct OutboxOptions {
    std::size_t maxStoredEvents = 10000;
};

struct OutboxStats {
    std::uint64_t committed = 0;      // Events stored since the outbox was opened.
    std::uint64_t droppedOldest = 0;  // Events dropped since then because the cap was reached.
    std::uint64_t stored = 0;         // Events in the file after the last commit.
};

class Outbox {
public:
    static constexpr std::string_view kFileName = "analytics-outbox.sqlite";

    // Creates the folder and the file as needed. Null (with a log line) when no file can be used,
    // in which case the game runs without analytics.
    static std::unique_ptr<Outbox> Open(const std::filesystem::path& dataFolder,
                                        OutboxOptions options = {});

    // Stores what was handed in and waits for the writer. Clients using the outbox must be gone.
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // Main thread. The event id must be unique; a second event with the same id is ignored.
    void Add(std::string_view service, std::string eventId, std::string payload,
             std::int64_t createdMs);
    // Main thread, once a frame: hands this frame's events to the writer. Cheap when none came.
    void Commit();
    // Main thread: commits and waits until every event handed in is stored (or failed to be), as
    // before the game goes to the background.
    void Flush();

    // Any thread.
    OutboxStats Stats() const;
    const std::filesystem::path& File() const { return file_; }

    // Listeners run on the writer thread after each commit that stored events; they must be
    // quick (a delivery worker's wake-up). Any thread may add or remove one.
    using ListenerId = std::uint64_t;
    ListenerId AddCommitListener(std::function<void()> listener);
    void RemoveCommitListener(ListenerId id);

private:
    struct Pending {
        std::string service;
        std::string id;
        std::string payload;
        std::int64_t createdMs = 0;
    };
    struct Statements {
        StatementPtr insert;  // ?1 id, ?2 service, ?3 payload, ?4 created_ms
        StatementPtr trim;    // ?1 cap
        StatementPtr count;
    };

    Outbox(std::filesystem::path file, SqlitePtr db, Statements statements, OutboxOptions options);

    void RunWriter();
    bool Store(const std::deque<Pending>& batch, std::uint64_t& inserted, std::uint64_t& dropped);
    bool Execute(const char* sql);
    void ReportDropped(bool force);
    void NotifyListeners();

    const std::filesystem::path file_;
    const OutboxOptions options_;

    std::vector<Pending> frame_;  // Main thread only.

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::uint64_t handedIn_ = 0;
    std::uint64_t done_ = 0;  // Handed-in events stored, dropped or given up on.
    std::uint64_t failures_ = 0;
    OutboxStats stats_;
    std::uint64_t unreportedDrops_ = 0;
    std::chrono::steady_clock::time_point lastDropReport_{};

    std::mutex listenersMutex_;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListenerId_ = 1;

    // Writer thread only once it runs. db_ is declared before the statements so they are
    // finalized first.
    SqlitePtr db_;
    Statements statements_;

    std::thread writer_;
};

}  // namespace engine::services

/*
 * Buffers analytics events in memory and stores them in an SQLite file from a background thread,
 * so adding an event does no disk work. Add collects events in frame_ without a lock, so Add,
 * Commit and Flush belong on one thread; Commit moves them to queue_ under mutex_ and wakes
 * RunWriter. That thread swaps the whole queue out, Store writes it in one transaction and trims
 * the oldest rows, and the listeners are then called. A failed batch normally returns to the queue
 * for another try; handedIn_, done_ and failures_ tell Flush when to stop waiting.
 */
#include "platform/services/analytics/Outbox.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "platform/engine/log/Log.h"
#include "platform/services/MoveAside.h"
#include "platform/services/analytics/OutboxFile.h"

namespace engine::services {
namespace {

constexpr const char* kInsert =
    "INSERT OR IGNORE INTO events (id, service, payload, created_ms) VALUES (?1, ?2, ?3, ?4)";
// Deletes from the lowest seq up: 1005 rows with a limit of 1000 lose 5. The max with 0 matters,
// because SQLite reads a negative LIMIT as no limit and would empty the table.
constexpr const char* kTrim =
    "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq "
    "LIMIT max((SELECT count(*) FROM events) - ?1, 0))";
constexpr const char* kCount = "SELECT count(*) FROM events";

// A full outbox drops events every frame; one line a minute says how many.
constexpr std::chrono::seconds kDropReportInterval{60};
// A failed commit (disk full, file locked) is tried again after this long.
constexpr std::chrono::seconds kStoreRetryDelay{1};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text. SQLITE_STATIC means SQLite
    // makes no copy, so the text must stay alive while it is bound.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// Each failure is logged and gives null. A damaged file gets one second chance: it is moved aside
// and a new one opened; if that one is not ready either, Open gives up.
std::unique_ptr<Outbox> Outbox::Open(const std::filesystem::path& dataFolder,
                                     OutboxOptions options) {
    const std::filesystem::path file = dataFolder / kFileName;
    const std::string name = file.string();
    std::error_code folderError;
    std::filesystem::create_directories(dataFolder, folderError);
    if (folderError) {
        Log::Error("Cannot create the folder for the analytics outbox " + name + ": " +
                   folderError.message() + "; analytics events will not be kept");
        return nullptr;
    }

    OutboxOpenResult opened = OpenOutboxFile(file);
    if (opened.status == OutboxOpenResult::Status::Damaged) {
        Log::Error("Analytics outbox " + name + " is damaged: " + opened.reason);
        opened.db.reset();
        const MoveAsideResult moved = MoveDamagedFileAside(file, std::chrono::system_clock::now());
        if (moved.movedTo.empty()) {
            Log::Error("Cannot move the damaged analytics outbox aside: " + moved.error +
                       "; analytics events will not be kept");
            return nullptr;
        }
        Log::Warning("Moved the damaged analytics outbox " + name + " to " +
                     moved.movedTo.string() + "; starting a new one");
        opened = OpenOutboxFile(file);
    }
    if (opened.status != OutboxOpenResult::Status::Ready) {
        Log::Error("Cannot open the analytics outbox " + name + ": " + opened.reason +
                   "; analytics events will not be kept");
        return nullptr;
    }

    Statements statements;
    std::string error;
    sqlite3* db = opened.db.get();
    statements.insert = PrepareOutboxStatement(db, kInsert, error);
    statements.trim = PrepareOutboxStatement(db, kTrim, error);
    statements.count = PrepareOutboxStatement(db, kCount, error);
    if (!statements.insert || !statements.trim || !statements.count) {
        Log::Error("Cannot use the analytics outbox " + name + ": " + error +
                   "; analytics events will not be kept");
        return nullptr;
    }
    return std::unique_ptr<Outbox>(
        new Outbox(file, std::move(opened.db), std::move(statements), options));
}

Outbox::Outbox(std::filesystem::path file, SqlitePtr db, Statements statements,
               OutboxOptions options)
    : file_(std::move(file)),
      options_{std::max<std::size_t>(options.maxStoredEvents, 1)},
      db_(std::move(db)),
      statements_(std::move(statements)) {
    writer_ = std::thread([this] { RunWriter(); });
}

Outbox::~Outbox() {
    // Hands over the last frame before stopping_ is set, so the writer still gets to store it;
    // join then waits for its final attempt.
    Commit();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void Outbox::Add(std::string_view service, std::string eventId, std::string payload,
                 std::int64_t createdMs) {
    frame_.push_back({std::string(service), std::move(eventId), std::move(payload), createdMs});
}

void Outbox::Commit() {
    if (frame_.empty()) {
        return;
    }
    const std::size_t count = frame_.size();
    {
        std::lock_guard lock(mutex_);
        for (Pending& event : frame_) {
            queue_.push_back(std::move(event));
        }
        handedIn_ += count;
        // A writer that cannot keep up (a failing disk) must not hold more than the file may.
        while (queue_.size() > options_.maxStoredEvents) {
            queue_.pop_front();
            // A dropped event counts as done, or Flush could wait forever for one that will never
            // be stored. With a limit of 1000, 990 waiting and 20 new, the 10 oldest go.
            ++done_;
            ++stats_.droppedOldest;
            ++unreportedDrops_;
        }
    }
    frame_.clear();
    wake_.notify_one();
}

void Outbox::Flush() {
    Commit();
    std::unique_lock lock(mutex_);
    const std::uint64_t target = handedIn_;
    const std::uint64_t failuresBefore = failures_;
    // Also ends on a failed attempt, so a full disk cannot hang the caller; events may then still
    // be queued rather than stored.
    settled_.wait(lock, [&] { return done_ >= target || failures_ != failuresBefore; });
}

OutboxStats Outbox::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

Outbox::ListenerId Outbox::AddCommitListener(std::function<void()> listener) {
    std::lock_guard lock(listenersMutex_);
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Outbox::RemoveCommitListener(ListenerId id) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Outbox::RunWriter() {
    std::deque<Pending> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: waiting events are still taken first.
        if (queue_.empty()) {
            break;
        }
        batch.swap(queue_);
        // Read under the same lock as the swap: a batch taken after stopping_ is set gets one
        // attempt, and on failure is given up so that join can return. If stopping_ is set during
        // a failed attempt, the batch goes back for one more.
        const bool lastChance = stopping_;
        lock.unlock();

        std::uint64_t inserted = 0;
        std::uint64_t dropped = 0;
        const bool stored = Store(batch, inserted, dropped);
        if (!stored && lastChance) {
            Log::Error("Analytics outbox " + file_.string() + ": " + std::to_string(batch.size()) +
                       " events could not be stored");
        }

        lock.lock();
        if (stored || lastChance) {
            done_ += batch.size();
            if (stored) {
                stats_.committed += inserted;
                stats_.droppedOldest += dropped;
                unreportedDrops_ += dropped;
            }
            batch.clear();
        } else {
            ++failures_;
            // Back in front of what Commit added meanwhile, so the oldest events stay first for
            // storing and dropping.
            queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
            // The moved-from entries must go, or the next swap would put them into queue_.
            batch.clear();
        }
        settled_.notify_all();
        lock.unlock();

        ReportDropped(false);
        if (stored) {
            NotifyListeners();
        }

        lock.lock();
        if (!stored && !stopping_) {
            // Only stopping_ cuts the delay short; new commits do not, so a failing disk is tried
            // about once a second.
            wake_.wait_for(lock, kStoreRetryDelay, [this] { return stopping_; });
        }
    }
    lock.unlock();
    ReportDropped(true);
}

bool Outbox::Store(const std::deque<Pending>& batch, std::uint64_t& inserted,
                   std::uint64_t& dropped) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up as a failure before any
    // row is inserted.
    if (!Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    sqlite3_stmt* insert = statements_.insert.get();
    for (const Pending& event : batch) {
        const StatementUse use(insert);
        int code = BindText(insert, 1, event.id);
        if (code == SQLITE_OK) {
            code = BindText(insert, 2, event.service);
        }
        if (code == SQLITE_OK) {
            code = BindText(insert, 3, event.payload);
        }
        if (code == SQLITE_OK) {
            code = sqlite3_bind_int64(insert, 4, event.createdMs);
        }
        if (code == SQLITE_OK) {
            code = sqlite3_step(insert);
        }
        if (code != SQLITE_DONE) {
            Log::Error("Analytics outbox " + file_.string() +
                       ": cannot store events: " + sqlite3_errmsg(db_.get()));
            Execute("ROLLBACK");
            return false;
        }
        // This adds 0 when OR IGNORE skipped the row, so only rows really added are counted.
        inserted += static_cast<std::uint64_t>(sqlite3_changes64(db_.get()));
    }
    {
        sqlite3_stmt* trim = statements_.trim.get();
        const StatementUse use(trim);
        sqlite3_bind_int64(trim, 1, static_cast<sqlite3_int64>(options_.maxStoredEvents));
        if (sqlite3_step(trim) != SQLITE_DONE) {
            Log::Error("Analytics outbox " + file_.string() +
                       ": cannot drop old events: " + sqlite3_errmsg(db_.get()));
            Execute("ROLLBACK");
            return false;
        }
        dropped = static_cast<std::uint64_t>(sqlite3_changes64(db_.get()));
    }
    if (!Execute("COMMIT")) {
        Execute("ROLLBACK");
        return false;
    }
    // The data is committed by now, so a failed count leaves the old figure in place and the batch
    // still counts as stored.
    sqlite3_stmt* count = statements_.count.get();
    const StatementUse use(count);
    if (sqlite3_step(count) == SQLITE_ROW) {
        std::lock_guard lock(mutex_);
        stats_.stored = static_cast<std::uint64_t>(sqlite3_column_int64(count, 0));
    }
    return true;
}

bool Outbox::Execute(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    Log::Error("Analytics outbox " + file_.string() + ": " + sql +
               " failed: " + sqlite3_errmsg(db_.get()));
    return false;
}

void Outbox::ReportDropped(bool force) {
    std::uint64_t dropped = 0;
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex_);
        // The first report goes out at once. After it, drops add up: 5 and then 7 within the
        // minute give one line saying 12 when a later call finds the minute over.
        const bool due = lastDropReport_ == std::chrono::steady_clock::time_point{} ||
                         now - lastDropReport_ >= kDropReportInterval;
        if (unreportedDrops_ == 0 || (!due && !force)) {
            return;
        }
        dropped = unreportedDrops_;
        unreportedDrops_ = 0;
        lastDropReport_ = now;
    }
    Log::Warning("Analytics outbox is full (" + std::to_string(options_.maxStoredEvents) +
                 " events): dropped the " + std::to_string(dropped) + " oldest");
}

// Listeners run under the lock, so once RemoveCommitListener returns none of them is running.
void Outbox::NotifyListeners() {
    // A listener should be brief: a thread in AddCommitListener or RemoveCommitListener waits
    // until all have run, and a listener waiting for that thread would deadlock.
    std::lock_guard lock(listenersMutex_);
    for (const auto& entry : listeners_) {
        entry.second();
    }
}

}  // namespace engine::services

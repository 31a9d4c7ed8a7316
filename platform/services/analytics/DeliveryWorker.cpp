/*
 * Runs one background thread that moves rows from the outbox to a service in a loop: read a batch
 * of due rows, send it, settle the rows by the result, then pause for the time that settling
 * returned. An empty read leads to a wait that a commit or the earliest next try ends. mutex_
 * guards stopping_ and woken_, the two flags that other threads set; the failure count and the
 * fresh-start flag belong to the loop and need no lock. The destructor raises stopping_, and every
 * wait returns false once it is set.
 */
#include "platform/services/analytics/DeliveryWorker.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_set>

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/OutboxReader.h"
#include "platform/services/analytics/RetryDelay.h"

namespace engine::services {
namespace {

// A worker that cannot open or read the file tries again after this long.
constexpr std::chrono::seconds kReadRetryDelay{5};
// Later than any next try, with room to add the longest delay.
constexpr std::int64_t kEveryRowIsDue = std::numeric_limits<std::int64_t>::max() / 4;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Seconds(std::chrono::milliseconds delay) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f s", static_cast<double>(delay.count()) / 1000.0);
    return text.data();
}

std::string Events(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " event" : " events");
}

}  // namespace

DeliveryWorker::DeliveryWorker(Outbox& outbox, std::string serviceName,
                               std::vector<DeliveryRoute> routes,
                               std::unique_ptr<BatchSender> sender, DeliveryOptions options,
                               DeliveryStatus& status)
    : outbox_(outbox),
      serviceName_(std::move(serviceName)),
      routes_(std::move(routes)),
      sender_(std::move(sender)),
      options_(options),
      status_(status) {
    // Both steps sit in the body, after every member is built, so that Wake() and Run() find a
    // ready mutex and condition variable.
    listener_ = outbox_.AddCommitListener([this] { Wake(); });
    thread_ = std::thread([this] { Run(); });
}

DeliveryWorker::~DeliveryWorker() {
    // The listener goes first, so that later commits do not reach an object that is being
    // destroyed.
    outbox_.RemoveCommitListener(listener_);
    {
        // Setting the flag under the lock keeps the thread from testing it, missing the
        // notification and then going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cancelling comes after the flag: when Send() returns early, Run() already sees the stop and
    // does not settle the cut exchange as a failure.
    canceller_.Cancel();
    wake_.notify_one();
    thread_.join();
}

// The flag, not the notification, carries the news: a commit made while the worker is busy is
// still known when it next waits for work.
void DeliveryWorker::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void DeliveryWorker::Run() {
    std::unique_ptr<OutboxReader> reader;
    while (!reader) {
        std::string error;
        reader = OutboxReader::Connect(outbox_.File(), error);
        if (!reader) {
            Log::Error(serviceName_ + ": cannot read the analytics outbox: " + error);
            if (!Wait(kReadRetryDelay, false)) {
                return;
            }
        }
    }
    std::vector<OutboxRow> rows;
    while (!Stopping()) {
        {
            // Cleared before the read. A commit before this point is visible to the read, and one
            // after it sets the flag again, so WaitForWork() returns at once. Clearing after the
            // read could lose a commit that landed in between.
            std::lock_guard lock(mutex_);
            woken_ = false;
        }
        if (!ReadBatch(*reader, rows)) {
            if (!Wait(kReadRetryDelay, false)) {
                return;
            }
            continue;
        }
        if (rows.empty()) {
            WaitForWork(*reader);
            continue;
        }
        SendResult result = sender_->Send(rows, canceller_);
        if (Stopping()) {
            return;  // The exchange was cut short; the rows stay as they were.
        }
        // From the first completed request on, ReadBatch() goes by the stored next-try times.
        freshStart_ = false;
        // New events do not cut a pause short: during an outage each commit would otherwise
        // bring one more failed request.
        if (!Wait(Settle(*reader, rows, result), false)) {
            return;
        }
    }
}

// Takes the first route that has due rows, so a batch never mixes routes and a later route gets
// its turn only when the earlier ones have nothing due. False means that a read failed; true with
// no rows means that nothing is due.
bool DeliveryWorker::ReadBatch(OutboxReader& reader, std::vector<OutboxRow>& rows) {
    // A new launch tries everything at once, whatever an earlier one had put off.
    const std::int64_t now = freshStart_ ? kEveryRowIsDue : NowMs();
    for (const DeliveryRoute& route : routes_) {
        if (!reader.ReadDue(route.service, now, options_.maxRetryDelay, route.maxRows, rows)) {
            return false;
        }
        if (rows.empty()) {
            continue;
        }
        // The first row is counted without a check, which lets an oversized one through. With
        // maxBytes 1000 and payloads of 400, 500 and 300, the sum goes 400, 900 and would reach
        // 1200, so two rows are kept and the third stays stored for a later read.
        std::size_t bytes = rows.front().payload.size();
        std::size_t keep = 1;
        while (keep < rows.size() && bytes + rows[keep].payload.size() <= route.maxBytes) {
            bytes += rows[keep].payload.size();
            ++keep;
        }
        rows.resize(keep);
        return true;
    }
    return true;
}

void DeliveryWorker::WaitForWork(OutboxReader& reader) {
    std::optional<std::int64_t> nextDue;
    for (const DeliveryRoute& route : routes_) {
        const std::optional<std::int64_t> due = reader.NextDueMs(route.service);
        if (due && (!nextDue || *due < *nextDue)) {
            nextDue = due;
        }
    }
    // An overdue row gives 0, and a far one is capped, so a changed system clock cannot hold the
    // worker longer than maxRetryDelay. At the default 300000 ms, a row due in 40 s gives 40000
    // and one due in an hour gives 300000, after which the loop looks again. With no rows pending,
    // only a commit or a stop ends the wait.
    const std::chrono::milliseconds delay =
        nextDue ? std::chrono::milliseconds(std::clamp<std::int64_t>(
                      *nextDue - NowMs(), 0, options_.maxRetryDelay.count()))
                : std::chrono::milliseconds::max();
    Wait(delay, true);
}

std::chrono::milliseconds DeliveryWorker::Settle(OutboxReader& reader,
                                                 const std::vector<OutboxRow>& rows,
                                                 const SendResult& result) {
    if (!result.unreadable.empty()) {
        reader.Remove(result.unreadable);
        status_.AddDropped(result.unreadable.size());
        Log::Warning(serviceName_ + ": dropped " + Events(result.unreadable.size()) +
                     " whose stored form could not be read");
    }
    // Leaves out the rows removed above, so that none is settled or counted twice: of 10 rows with
    // 2 unreadable, a Delivered result counts 2 dropped and 8 delivered.
    const std::unordered_set<std::int64_t> unreadable(result.unreadable.begin(),
                                                      result.unreadable.end());
    std::vector<std::int64_t> seqs;
    for (const OutboxRow& row : rows) {
        if (!unreadable.contains(row.seq)) {
            seqs.push_back(row.seq);
        }
    }
    switch (result.outcome) {
        case SendResult::Outcome::Delivered:
            failuresInRow_ = 0;
            reader.Remove(seqs);
            status_.AddDelivered(seqs.size());
            status_.SetLastResult(DeliveryResult::Delivered);
            return options_.sendInterval;
        case SendResult::Outcome::Reject:
            // A rejection is still an answer from the service, so it ends the run of failures.
            failuresInRow_ = 0;
            reader.Remove(seqs);
            status_.AddDropped(seqs.size());
            status_.SetLastResult(DeliveryResult::Rejected);
            Log::Warning(serviceName_ + ": the service rejected " + Events(seqs.size()) + " (" +
                         result.detail + "); dropped them");
            return options_.sendInterval;
        case SendResult::Outcome::Retry: {
            ++failuresInRow_;
            const double jitter = std::uniform_real_distribution<double>(0.0, 1.0)(jitter_);
            const std::chrono::milliseconds delay = RetryDelay(
                failuresInRow_, options_.firstRetryDelay, options_.maxRetryDelay, jitter);
            // The rows and the worker wait for the same delay, so these rows come due about when
            // the pause ends.
            reader.PutOff(seqs, NowMs() + delay.count());
            status_.SetLastResult(DeliveryResult::WillRetry);
            Log::Warning(serviceName_ + ": delivery failed (" + result.detail +
                         "); trying again in " + Seconds(delay));
            return delay;
        }
        case SendResult::Outcome::Stop:
            status_.SetLastResult(DeliveryResult::Stopped);
            Log::Warning(serviceName_ + ": sending stopped (" + result.detail +
                         "); events stay stored");
            // Run() waits on this value without wakeOnCommit, so only the destructor ends the
            // pause.
            return std::chrono::milliseconds::max();
    }
    return options_.sendInterval;
}

// A timeout and a commit both return true. The predicate is tested before sleeping and after each
// wakeup, so an earlier stop is noticed and a spurious wakeup does not shorten the pause.
bool DeliveryWorker::Wait(std::chrono::milliseconds delay, bool wakeOnCommit) {
    std::unique_lock lock(mutex_);
    const auto done = [&] { return stopping_ || (wakeOnCommit && woken_); };
    // Handled apart because wait_for adds the delay to the current time, which would overflow with
    // the largest value.
    if (delay == std::chrono::milliseconds::max()) {
        wake_.wait(lock, done);
    } else {
        wake_.wait_for(lock, delay, done);
    }
    return !stopping_;
}

bool DeliveryWorker::Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

}  // namespace engine::services

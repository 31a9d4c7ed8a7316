#pragma once

// A thread that delivers one client's events from the outbox: it reads the due rows with its own
// connection, hands them to the client's sender, and then deletes them (delivered, or rejected as
// bad), or puts them off with a growing, jittered delay (network error, timeout, server error).
// Commits to the outbox wake it; stopping it aborts a running exchange and any wait at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics/DeliveryStatus.h"
#include "platform/services/analytics/HttpExchange.h"
#include "platform/services/analytics/Outbox.h"
#include "platform/services/analytics/OutboxFile.h"

namespace engine::services {

class OutboxReader;

struct DeliveryOptions {
    HttpLimits http;
    // Least time between two requests, so that events go in batches.
    std::chrono::milliseconds sendInterval{10000};
    std::chrono::milliseconds firstRetryDelay{2000};
    std::chrono::milliseconds maxRetryDelay{std::chrono::minutes(5)};
};

struct SendResult {
    enum class Outcome {
        Delivered,  // Accepted: delete the rows.
        Retry,      // Keep the rows and try again later.
        Reject,     // The service says they are bad: delete them.
        Stop,       // The service turned sending off for this run: keep them, send nothing more.
    };

    Outcome outcome = Outcome::Retry;
    std::string detail;                    // Status or error for the log; never a key.
    std::vector<std::int64_t> unreadable;  // Rows whose stored payload cannot be sent: deleted.
};

// A service's side of delivery; runs on the worker's thread.
class BatchSender {
public:
    virtual ~BatchSender() = default;
    virtual SendResult Send(std::span<const OutboxRow> rows, HttpCanceller& canceller) = 0;
};

// Which rows a worker sends, in order of priority, and how many go in one request.
struct DeliveryRoute {
    std::string service;
    std::size_t maxRows = 1;
    std::size_t maxBytes = 1024 * 1024;  // Of payload; a single larger row still goes alone.
};

class DeliveryWorker {
public:
    // serviceName is for log lines. The outbox must outlive the worker.
    DeliveryWorker(Outbox& outbox, std::string serviceName, std::vector<DeliveryRoute> routes,
                   std::unique_ptr<BatchSender> sender, DeliveryOptions options,
                   DeliveryStatus& status);
    ~DeliveryWorker();
    DeliveryWorker(const DeliveryWorker&) = delete;
    DeliveryWorker& operator=(const DeliveryWorker&) = delete;

    void Wake();

private:
    void Run();
    bool ReadBatch(OutboxReader& reader, std::vector<OutboxRow>& rows);
    void WaitForWork(OutboxReader& reader);
    // Deletes or puts off the rows as the result says; returns how long to pause before the
    // next request.
    std::chrono::milliseconds Settle(OutboxReader& reader, const std::vector<OutboxRow>& rows,
                                     const SendResult& result);
    // Waits up to delay (or for a commit when wakeOnCommit); false once stopping.
    bool Wait(std::chrono::milliseconds delay, bool wakeOnCommit);
    bool Stopping();

    Outbox& outbox_;
    const std::string serviceName_;
    const std::vector<DeliveryRoute> routes_;
    const std::unique_ptr<BatchSender> sender_;
    const DeliveryOptions options_;
    DeliveryStatus& status_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool woken_ = false;
    HttpCanceller canceller_;

    // Worker thread only.
    int failuresInRow_ = 0;
    bool freshStart_ = true;
    std::mt19937 jitter_{std::random_device{}()};

    Outbox::ListenerId listener_ = 0;
    std::thread thread_;
};

}  // namespace engine::services

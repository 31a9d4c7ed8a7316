#pragma once

// What an analytics client has done, for the game's debug overlay. Written by the client on the
// main thread and by its delivery worker; read from any thread.

#include <atomic>
#include <cstdint>
#include <string_view>

namespace engine::services {

enum class DeliveryResult : std::uint8_t {
    None,           // Nothing sent yet.
    Delivered,      // The last batch was accepted.
    WillRetry,      // Network error, timeout or server error: the batch is kept and tried again.
    Rejected,       // The service said the batch is bad: it was dropped.
    Stopped,        // The service turned sending off (disabled, keys refused): events are kept.
    NotConfigured,  // No keys: events are stored and counted, nothing is sent.
};

std::string_view ToString(DeliveryResult result);

struct DeliveryCounters {
    std::uint64_t stored = 0;     // Events handed to the outbox this run.
    std::uint64_t refused = 0;    // Events refused as invalid; never stored.
    std::uint64_t delivered = 0;  // Events the service accepted.
    std::uint64_t dropped = 0;  // Events the service rejected, or stored ones that were unreadable.
    DeliveryResult lastResult = DeliveryResult::None;
};

class DeliveryStatus {
public:
    void AddStored() { stored_.fetch_add(1, std::memory_order_relaxed); }
    void AddRefused() { refused_.fetch_add(1, std::memory_order_relaxed); }
    void AddDelivered(std::uint64_t count) {
        delivered_.fetch_add(count, std::memory_order_relaxed);
    }
    void AddDropped(std::uint64_t count) { dropped_.fetch_add(count, std::memory_order_relaxed); }
    void SetLastResult(DeliveryResult result) { last_.store(result, std::memory_order_relaxed); }

    DeliveryCounters Snapshot() const {
        return {stored_.load(std::memory_order_relaxed), refused_.load(std::memory_order_relaxed),
                delivered_.load(std::memory_order_relaxed),
                dropped_.load(std::memory_order_relaxed), last_.load(std::memory_order_relaxed)};
    }

private:
    std::atomic<std::uint64_t> stored_{0};
    std::atomic<std::uint64_t> refused_{0};
    std::atomic<std::uint64_t> delivered_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<DeliveryResult> last_{DeliveryResult::None};
};

}  // namespace engine::services

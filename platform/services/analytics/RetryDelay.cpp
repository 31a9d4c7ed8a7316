/*
 * Computes the wait before the next attempt from the number of failures, with no state of its own.
 */
#include "platform/services/analytics/RetryDelay.h"

#include <algorithm>

namespace engine::services {

std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first,
                                     std::chrono::milliseconds cap, double jitter) {
    // A first delay of 0 or less becomes 1 ms, because doubling 0 would never grow.
    const std::chrono::milliseconds::rep firstMs =
        std::max<std::chrono::milliseconds::rep>(first.count(), 1);
    const std::chrono::milliseconds::rep capMs = std::max(cap.count(), firstMs);
    std::chrono::milliseconds::rep delay = firstMs;
    // Stopping at the cap keeps a long run of failures from overflowing. With a first delay of
    // 1000, a cap of 60000 and 4 failures, delay reaches 8000, and a jitter of 0.5 gives 4000 +
    // 2000 = 6000 ms.
    for (int step = 1; step < failures && delay < capMs; ++step) {
        delay *= 2;
    }
    delay = std::min(delay, capMs);
    const double spread = std::clamp(jitter, 0.0, 1.0) * static_cast<double>(delay) / 2.0;
    return std::chrono::milliseconds(delay / 2 +
                                     static_cast<std::chrono::milliseconds::rep>(spread));
}

}  // namespace engine::services

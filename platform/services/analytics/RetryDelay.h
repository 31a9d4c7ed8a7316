#pragma once

// How long a delivery waits after failing: doubling from the first delay up to a cap, with
// jitter so that many devices that lost the network together do not come back together.

#include <chrono>

namespace engine::services {

// failures counts the failed attempts in a row (1 after the first). jitter in [0, 1] picks a
// point in the upper half of the doubled delay.
std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first,
                                     std::chrono::milliseconds cap, double jitter);

}  // namespace engine::services

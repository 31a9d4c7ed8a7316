#pragma once

// Drives a web client as the main loop would until something holds. The deadline only keeps a
// broken build from hanging; no test depends on how long anything takes.

#include <chrono>
#include <thread>

#include "platform/services/web/WebClient.h"

namespace engine::services::test {

// False when the deadline passed first.
template <typename Condition>
bool PumpUntil(WebClient& client, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline WebResponse FetchAndWait(WebClient& client, const WebRequest& request) {
    WebTransfer transfer = client.Fetch(request);
    if (!PumpUntil(client, [&] { return transfer.IsDone(); })) {
        WebResponse hung;
        hung.error = "the test's deadline passed";
        return hung;
    }
    return transfer.Get();
}

}  // namespace engine::services::test

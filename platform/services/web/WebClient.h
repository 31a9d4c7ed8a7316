#pragma once

// Downloads over libcurl's multi interface, driven from the main loop: Fetch() only queues a
// transfer, and Pump(), called once per frame on the main thread, moves every transfer along
// without waiting and hands finished ones their results. Several transfers run at once.
//
// What is fetched is outside input: only http, https and file addresses are fetched (redirects
// only to http and https, at most WebLimits::maxRedirects of them), certificates are always
// verified, every transfer has a connect and a total time limit, and a body larger than its
// kind's limit is cut off as it arrives. What one Pump() takes in is bounded too
// (WebLimits::maxBytesPerPump, for all transfers together): past it a transfer waits for the next
// frame, so pictures arriving all at once over a fast line never make one frame long. An HTTP
// error status is a completed transfer; the
// caller decides what it means. Failures are logged by host only, since the rest of an address
// may carry a key.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/web/PendingResult.h"

namespace engine::services {

enum class WebBodyKind { Text, Image };

struct WebRequest {
    std::string url;
    WebBodyKind kind = WebBodyKind::Text;
};

struct WebLimits {
    std::size_t maxTextBytes = std::size_t{1} << 20;
    std::size_t maxImageBytes = std::size_t{8} << 20;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    int maxRedirects = 5;
    // Received bytes one Pump() takes in, over all transfers; 0 for no bound.
    std::size_t maxBytesPerPump = std::size_t{128} << 10;
};

struct WebResponse {
    // The last HTTP status received; 0 for a file address or when no answer came.
    int status = 0;
    // The whole body; empty whenever error is set.
    std::string body;
    // Empty when the transfer completed, whatever its status. Otherwise the transport's error
    // text, or ours for a refused address or a body over the limit.
    std::string error;
};

using WebTransfer = PendingResult<WebResponse>;

class WebClient {
public:
    explicit WebClient(WebLimits limits = {});
    // Transfers still running end with an error.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts nothing yet: the transfer begins at the next Pump(). A refused or malformed address
    // gives a transfer that is done at once with the reason.
    WebTransfer Fetch(const WebRequest& request);

    // Once per frame, main thread. Never waits.
    void Pump();

    // Transfers started and not yet finished or dropped.
    std::size_t InFlight() const;

private:
    // libcurl's handles stay out of this header.
    struct Transfers;

    WebLimits limits_;
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace engine::services

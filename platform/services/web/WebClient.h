#pragma once

// Downloads over libcurl's multi interface on a thread of the client's own: Fetch() hands the
// transfer to that thread, which moves every transfer along as the network allows, and Pump(),
// called once per frame on the main thread, only hands finished results to their handles.
// Several transfers run at once, and receiving them never costs a frame anything.
//
// What is fetched is outside input: only http, https and file addresses are fetched (redirects
// only to http and https, at most WebLimits::maxRedirects of them), certificates are always
// verified, every transfer has a connect and a total time limit, and a body larger than its
// kind's limit is cut off as it arrives. What one Pump() hands over is bounded too
// (WebLimits::maxBytesPerPump of bodies, at least one result): the routines that waited for the
// results then work on them, so pictures finishing all at once never make one frame long. An
// HTTP error status is a completed transfer; the caller decides what it means. Failures are
// logged by host only, since the rest of an address may carry a key.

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
    // Bytes of finished bodies one Pump() hands over, over all transfers; a Pump() always hands
    // over at least one result. 0 for no bound.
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
    // Stops the client's thread; transfers still running end with an error.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Main thread. The transfer begins on the client's thread at once; its result arrives at a
    // later Pump(). A refused or malformed address gives a transfer that is done at once with the
    // reason.
    WebTransfer Fetch(const WebRequest& request);

    // Once per frame, main thread. Never waits for the network.
    void Pump();

    // Transfers started and not yet handed over or dropped.
    std::size_t InFlight() const;

private:
    // libcurl's handles and the client's thread stay out of this header.
    struct Transfers;

    WebLimits limits_;
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace engine::services

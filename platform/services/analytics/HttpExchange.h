#pragma once

// One blocking HTTP exchange with an analytics service, made with libcurl on a delivery worker's
// thread: certificates verified, connect and total timeouts, a cap on the answer's size, no
// redirects followed. Another thread can abort it at once through an HttpCanceller.

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Post;
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
};

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxResponseBytes = 64 * 1024;
};

struct HttpResponse {
    enum class Failure { None, Network, Timeout, TooLarge, Cancelled };

    Failure failure = Failure::None;
    long status = 0;  // Set when failure is None.
    std::string body;
    std::string location;  // Where a redirect points.
    std::string error;     // Set otherwise; names no secret.
};

// Aborts the exchange running with it, from any thread; every later one fails at once.
class HttpCanceller {
public:
    void Cancel();
    bool Cancelled() const;

private:
    friend struct HttpSockets;

    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::vector<int> sockets_;
};

HttpResponse Exchange(const HttpRequest& request, const HttpLimits& limits,
                      HttpCanceller& canceller);

// Service addresses must use https; plain http is allowed only to this machine, for tests.
bool IsAcceptableServiceUrl(std::string_view url);

}  // namespace engine::services

/*
 * Runs one libcurl transfer from start to finish on the calling thread and returns its result, or
 * the kind of failure, as a value. During the transfer libcurl calls back into WriteBody,
 * ReadHeader and Progress, which share one Transfer on Exchange's stack, and into HttpSockets,
 * which records the open sockets in the HttpCanceller. Cancel, called from another thread, sets a
 * flag and shuts those sockets down; Exchange then reports the broken transfer as cancelled. The
 * canceller's mutex guards both the flag and the socket list.
 */
#include "platform/services/analytics/HttpExchange.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::services {
namespace {

// Created as a static local in Exchange, so the global setup runs once, before Exchange makes its
// first easy handle, even when several threads arrive together.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Transfer {
    std::string body;
    std::string location;
    std::size_t limit = 0;
    bool tooLarge = false;
    HttpCanceller* canceller = nullptr;
};

// Returning less than was offered makes libcurl abort the transfer, and tooLarge tells Exchange
// why. With a limit of 65536, 60000 bytes held and 8000 arriving, the whole piece is refused and
// nothing of it is kept.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Keeps the Location header as sent: libcurl's own redirect address is normalised, which
// changes store links ("market://details?id=" would gain a slash).
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    constexpr std::string_view kName = "location:";
    // Header names are case-insensitive, so the incoming side is lowered; kName has to stay in
    // lower case.
    if (line.size() > kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        line.remove_prefix(kName.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        static_cast<Transfer*>(user)->location = line;
    }
    return bytes;
}

// A non-zero result makes libcurl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->canceller->Cancelled() ? 1 : 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// libcurl opens and closes the sockets through these, so Cancel can shut down the ones in use:
// a blocked connect or read then fails at once instead of at libcurl's next progress check.
struct HttpSockets {
    static curl_socket_t Open(void* user, curlsocktype, curl_sockaddr* address) {
        auto* canceller = static_cast<HttpCanceller*>(user);
        // The flag check and the registration share one lock: either Cancel finds the new socket
        // in the list, or Open sees the flag and makes none.
        std::lock_guard lock(canceller->mutex_);
        if (canceller->cancelled_) {
            return CURL_SOCKET_BAD;
        }
        const int socketFd = socket(address->family, address->socktype, address->protocol);
        if (socketFd >= 0) {
            canceller->sockets_.push_back(socketFd);
        }
        return socketFd;
    }

    static int Close(void* user, curl_socket_t socketFd) {
        auto* canceller = static_cast<HttpCanceller*>(user);
        std::lock_guard lock(canceller->mutex_);
        // Removed and closed under the same lock, so Cancel cannot shut down a descriptor number
        // that the system has already given to something else.
        std::erase(canceller->sockets_, socketFd);
        return close(socketFd);
    }
};

void HttpCanceller::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    for (const int socketFd : sockets_) {
        // Only shut down, not closed: libcurl still owns the descriptor and closes it later
        // through HttpSockets::Close, which waits for this lock.
        shutdown(socketFd, SHUT_RDWR);
    }
}

bool HttpCanceller::Cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

HttpResponse Exchange(const HttpRequest& request, const HttpLimits& limits,
                      HttpCanceller& canceller) {
    static const CurlGlobal global;
    HttpResponse response;
    if (canceller.Cancelled()) {
        response.failure = HttpResponse::Failure::Cancelled;
        response.error = "cancelled";
        return response;
    }
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl) {
        response.failure = HttpResponse::Failure::Network;
        response.error = "cannot start a transfer";
        return response;
    }
    curl_slist* list = nullptr;
    for (const std::string& header : request.headers) {
        if (curl_slist* appended = curl_slist_append(list, header.c_str())) {
            list = appended;
        }
    }
    const std::unique_ptr<curl_slist, ListCleanup> headers(list);
    Transfer transfer;
    transfer.limit = limits.maxResponseBytes;
    transfer.canceller = &canceller;

    CURL* easy = curl.get();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which do not mix well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // Progress is called only while this option is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, HttpSockets::Open);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &canceller);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, HttpSockets::Close);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &canceller);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so request must stay alive until the transfer ends; the
        // explicit size keeps zero bytes in gzip data from ending it early.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(easy);
    if (code != CURLE_OK) {
        // Cancellation is asked about first, because a socket shut down by Cancel otherwise looks
        // like an ordinary network error.
        if (canceller.Cancelled()) {
            response.failure = HttpResponse::Failure::Cancelled;
        } else if (transfer.tooLarge) {
            response.failure = HttpResponse::Failure::TooLarge;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.failure = HttpResponse::Failure::Timeout;
        } else {
            response.failure = HttpResponse::Failure::Network;
        }
        response.error = transfer.tooLarge ? "the answer is too large" : curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.location = std::move(transfer.location);
    response.body = std::move(transfer.body);
    return response;
}

bool IsAcceptableServiceUrl(std::string_view url) {
    if (StartsWith(url, "https://")) {
        // A bare scheme, 8 characters long, names no host.
        return url.size() > 8;
    }
    for (const std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (StartsWith(url, local)) {
            const std::string_view rest = url.substr(local.size());
            // The host name must end here, at a port or at a path: localhost:8080 passes, while a
            // longer name such as localhostile does not.
            return rest.empty() || rest.front() == ':' || rest.front() == '/';
        }
    }
    return false;
}

}  // namespace engine::services

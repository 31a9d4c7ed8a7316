#include "platform/services/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/web/CurlHandles.h"
#include "platform/services/web/WebAddress.h"

namespace engine::services {
namespace {

constexpr const char* kProtocols = "http,https,file";
// A server must not be able to send the game to a local file.
constexpr const char* kRedirectProtocols = "http,https";

// libcurl's global set-up, once per program, before the first handle.
void InitialiseCurlOnce() {
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("libcurl could not start: ") + curl_easy_strerror(code));
            return false;
        }
        // Without it, looking up a server's name happens inside Pump() and can stall frames.
        if ((curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0) {
            Log::Warning("This libcurl looks up names synchronously; a slow lookup stalls a frame");
        }
        return true;
    }();
    static_cast<void>(ready);
}

// libcurl reads 0 as "no limit", so a limit of 0 or less becomes the smallest one.
long AtLeastOne(std::chrono::milliseconds limit) {
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(limit.count(), 1));
}

// The bytes this Pump() has taken in so far, shared by every transfer's write callback.
struct PumpBudget {
    std::size_t limit = 0;
    std::size_t taken = 0;
};

struct Transfer {
    CurlEasy easy;
    PumpBudget* budget = nullptr;
    bool paused = false;
    std::weak_ptr<WebTransfer::State> state;
    std::string host;  // For log lines.
    WebBodyKind kind = WebBodyKind::Text;
    std::size_t maxBytes = 0;
    std::string body;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};
};

// libcurl's write callback: keeps the body, or stops the transfer once it passes the limit.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    PumpBudget& budget = *transfer.budget;
    // libcurl keeps the bytes and hands them over again once the transfer is unpaused.
    if (budget.limit != 0 && budget.taken >= budget.limit) {
        transfer.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;
    }
    try {
        // One buffer of the declared size, so a large body is not copied again as it grows.
        if (transfer.body.empty()) {
            curl_off_t declared = -1;
            if (curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                                  &declared) == CURLE_OK &&
                declared > 0 && static_cast<std::size_t>(declared) <= transfer.maxBytes) {
                transfer.body.reserve(static_cast<std::size_t>(declared));
            }
        }
        transfer.body.append(data, bytes);
        budget.taken += bytes;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

std::string TooLargeText(const Transfer& transfer) {
    return "the answer is larger than the " + std::to_string(transfer.maxBytes) +
           " bytes allowed for " + (transfer.kind == WebBodyKind::Text ? "a text" : "a picture");
}

std::string ErrorText(const Transfer& transfer, CURLcode code) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return TooLargeText(transfer);
    }
    if (transfer.errorText[0] != '\0') {
        return transfer.errorText.data();
    }
    return curl_easy_strerror(code);
}

void Deliver(const std::weak_ptr<WebTransfer::State>& weakState, WebResponse response) {
    if (const std::shared_ptr<WebTransfer::State> state = weakState.lock()) {
        state->result = std::move(response);
        state->done = true;
    }
}

WebTransfer FailedAtOnce(std::string error) {
    auto state = std::make_shared<WebTransfer::State>();
    state->result.error = std::move(error);
    state->done = true;
    return WebTransfer(std::move(state));
}

CURLcode Configure(Transfer& transfer, const std::string& url, const WebLimits& limits) {
    CURL* easy = transfer.easy.get();
    CURLcode code = CURLE_OK;
    const auto set = [easy, &code](CURLoption option, auto value) {
        if (code == CURLE_OK) {
            code = curl_easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(limits.maxRedirects, 0)));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, AtLeastOne(limits.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, AtLeastOne(limits.totalTimeout));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a declared length over the limit before any body arrives; KeepBody catches the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
    set(CURLOPT_WRITEFUNCTION, &KeepBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.errorText.data());
    return code;
}

}  // namespace

struct WebClient::Transfers {
    CurlMulti multi;
    std::vector<std::unique_ptr<Transfer>> running;
    PumpBudget budget;

    // A new frame's budget: the transfers that waited for it go on.
    void Resume() {
        budget.taken = 0;
        for (const std::unique_ptr<Transfer>& transfer : running) {
            if (transfer->paused) {
                transfer->paused = false;
                curl_easy_pause(transfer->easy.get(), CURLPAUSE_CONT);
            }
        }
    }

    void Remove(std::size_t index) {
        curl_multi_remove_handle(multi.get(), running[index]->easy.get());
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Finish(CURL* easy, CURLcode code) {
        const auto found = std::find_if(
            running.begin(), running.end(),
            [easy](const std::unique_ptr<Transfer>& t) { return t->easy.get() == easy; });
        if (found == running.end()) {
            return;
        }
        Transfer& transfer = **found;
        WebResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            response.body = std::move(transfer.body);
        } else {
            response.error = ErrorText(transfer, code);
            Log::Warning("Web request to " + transfer.host + " failed: " + response.error);
        }
        Deliver(transfer.state, std::move(response));
        Remove(static_cast<std::size_t>(found - running.begin()));
    }

    void FailAll(const std::string& error) {
        while (!running.empty()) {
            WebResponse response;
            response.error = error;
            Deliver(running.back()->state, std::move(response));
            Remove(running.size() - 1);
        }
    }
};

WebClient::WebClient(WebLimits limits)
    : limits_(std::move(limits)), transfers_(std::make_unique<Transfers>()) {
    InitialiseCurlOnce();
    transfers_->budget.limit = limits_.maxBytesPerPump;
    transfers_->multi.reset(curl_multi_init());
    if (!transfers_->multi) {
        throw std::bad_alloc();
    }
}

WebClient::~WebClient() {
    transfers_->FailAll("the web client was shut down");
}

WebTransfer WebClient::Fetch(const WebRequest& request) {
    const WebAddress address = CheckWebAddress(request.url);
    if (!address.refusal.empty()) {
        Log::Warning("Web request not made: " + address.refusal);
        return FailedAtOnce(address.refusal);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->host = address.host.empty() ? "a local file" : address.host;
    transfer->budget = &transfers_->budget;
    transfer->kind = request.kind;
    transfer->maxBytes =
        request.kind == WebBodyKind::Text ? limits_.maxTextBytes : limits_.maxImageBytes;
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy) {
        Log::Error("Web request to " + transfer->host + " not made: libcurl is out of memory");
        return FailedAtOnce("cannot start the transfer: out of memory");
    }
    CURLcode setUp = Configure(*transfer, request.url, limits_);
    if (setUp == CURLE_OK &&
        curl_multi_add_handle(transfers_->multi.get(), transfer->easy.get()) != CURLM_OK) {
        setUp = CURLE_FAILED_INIT;
    }
    if (setUp != CURLE_OK) {
        const std::string error =
            std::string("cannot start the transfer: ") + curl_easy_strerror(setUp);
        Log::Error("Web request to " + transfer->host + " not made: " + error);
        return FailedAtOnce(error);
    }
    auto state = std::make_shared<WebTransfer::State>();
    transfer->state = state;
    transfers_->running.push_back(std::move(transfer));
    return WebTransfer(std::move(state));
}

void WebClient::Pump() {
    Transfers& transfers = *transfers_;
    // A transfer whose handle is gone stops before it does any more work.
    for (std::size_t index = transfers.running.size(); index-- > 0;) {
        if (transfers.running[index]->state.expired()) {
            transfers.Remove(index);
        }
    }
    if (transfers.running.empty()) {
        return;
    }
    transfers.Resume();
    int stillRunning = 0;
    const CURLMcode pumped = curl_multi_perform(transfers.multi.get(), &stillRunning);
    if (pumped != CURLM_OK) {
        const std::string error =
            std::string("web transfers failed: ") + curl_multi_strerror(pumped);
        Log::Error(error);
        transfers.FailAll(error);
        return;
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(transfers.multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message is freed with its transfer, so copy what is needed first.
        CURL* const easy = message->easy_handle;
        const CURLcode code = message->data.result;
        transfers.Finish(easy, code);
    }
}

std::size_t WebClient::InFlight() const {
    return transfers_->running.size();
}

}  // namespace engine::services

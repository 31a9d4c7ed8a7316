/*
 * Fetches web and file addresses on one background thread that drives a libcurl multi handle.
 * Fetch() checks the address, builds a Transfer, records the caller's state in waiting and queues
 * the Transfer in toStart. Run() starts it, moves its data and posts its end to finished, from
 * where Pump() gives the response to the caller's handle. The mutex guards the stop flag and the
 * queues between the threads. The client's thread never touches a handle's state; it knows a
 * transfer by its id.
 */
#include "platform/services/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/services/web/CurlHandles.h"
#include "platform/services/web/WebAddress.h"

namespace engine::services {
namespace {

// The same schemes as kFetchedSchemes in WebAddress.cpp. An address has to pass both lists, so a
// new scheme must be added to each.
constexpr const char* kProtocols = "http,https,file";
// A server must not be able to send the game to a local file.
constexpr const char* kRedirectProtocols = "http,https";
// How long the client's thread sleeps with nothing to do; Fetch() and shutdown wake it sooner,
// and libcurl's own timers shorten it while transfers run.
constexpr int kIdleWaitMs = 1000;
constexpr const char* kShutDown = "the web client was shut down";

// libcurl's global set-up, once per program, before the first handle.
void InitialiseCurlOnce() {
    // A function-local static is initialised once even if several threads arrive together. A
    // failure is logged and not tried again.
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("libcurl could not start: ") + curl_easy_strerror(code));
            return false;
        }
        // Without it, a slow lookup of one server's name holds up every other transfer.
        if ((curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0) {
            Log::Warning(
                "This libcurl looks up names synchronously; a slow lookup delays all downloads");
        }
        return true;
    }();
    static_cast<void>(ready);
}

// libcurl reads 0 as "no limit", so a limit of 0 or less becomes the smallest one.
long AtLeastOne(std::chrono::milliseconds limit) {
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(limit.count(), 1));
}

// Made on the main thread, then only touched by the client's thread.
struct Transfer {
    std::uint64_t id = 0;
    CurlEasy easy;
    std::string host;  // For log lines.
    WebBodyKind kind = WebBodyKind::Text;
    std::size_t maxBytes = 0;
    std::string body;
    bool tooLarge = false;
    // libcurl writes its message here during the transfer, so the Transfer must keep its address;
    // holding it by unique_ptr ensures that when the vectors move their elements.
    std::array<char, CURL_ERROR_SIZE> errorText{};
};

// libcurl's write callback: keeps the body, or stops the transfer once it passes the limit.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes kept, 10 more are taken and 11 stop the transfer.
    if (bytes > transfer.maxBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        // Returning fewer bytes than were offered makes libcurl end the transfer with a write
        // error; tooLarge tells ErrorText() the real cause.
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
    } catch (const std::bad_alloc&) {
        // An exception must not pass through libcurl's C code, so running out of memory ends the
        // transfer as a write error too.
        return 0;
    }
    return bytes;
}

std::string TooLargeText(const Transfer& transfer) {
    return "the answer is larger than the " + std::to_string(transfer.maxBytes) +
           " bytes allowed for " + (transfer.kind == WebBodyKind::Text ? "a text" : "a picture");
}

// The size limit comes first, because libcurl reports a stop by KeepBody() only as a failed write.
// Next comes the detailed text in the error buffer, then the general text for the code.
std::string ErrorText(const Transfer& transfer, CURLcode code) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return TooLargeText(transfer);
    }
    if (transfer.errorText[0] != '\0') {
        return transfer.errorText.data();
    }
    return curl_easy_strerror(code);
}

// Main thread only. When the caller has dropped or cancelled the handle, lock() gives null and the
// response is thrown away.
void Deliver(const std::weak_ptr<WebTransfer::State>& weakState, WebResponse response) {
    if (const std::shared_ptr<WebTransfer::State> state = weakState.lock()) {
        state->result = std::move(response);
        state->done = true;
    }
}

// A transfer's end, on its way from the client's thread to the main thread.
struct Finished {
    std::uint64_t id = 0;
    std::string host;
    WebResponse response;
};

// The handle is done before the caller first polls it and is never entered in waiting, so Pump()
// has nothing to do for it.
WebTransfer FailedAtOnce(std::string error) {
    auto state = std::make_shared<WebTransfer::State>();
    state->result.error = std::move(error);
    state->done = true;
    return WebTransfer(std::move(state));
}

// Returns the first error met. The easy handle keeps pointers to the transfer and its error
// buffer, so the Transfer must not move while it is in use; libcurl copies the url.
CURLcode Configure(Transfer& transfer, const std::string& url, const WebLimits& limits) {
    CURL* easy = transfer.easy.get();
    CURLcode code = CURLE_OK;
    // After a failure the remaining options are skipped. The value travels through C varargs, so
    // its type must be exactly the one libcurl reads, hence 1L and the casts to long and
    // curl_off_t. A negative redirect limit is raised to 0 below because libcurl takes -1 as
    // unlimited.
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
    // Declared first, so it is destroyed last, after the transfers in the vectors below.
    CurlMulti multi;

    // Between the two threads.
    std::mutex mutex;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> toStart;
    std::vector<std::uint64_t> toDrop;
    std::deque<Finished> finished;

    // The main thread's: every transfer not yet handed over, by id.
    std::map<std::uint64_t, std::weak_ptr<WebTransfer::State>> waiting;
    // Ids are not reused, so a late result of a dropped transfer cannot be taken for another's.
    std::uint64_t nextId = 1;

    // The client's thread's: easy handles are added and removed only there.
    std::vector<std::unique_ptr<Transfer>> running;
    std::thread thread;

    // The client's thread. The stop flag is read only at the top of a round, when ended is empty,
    // so a result already collected has reached finished before the thread leaves.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<std::uint64_t> dropping;
        std::vector<Finished> ended;
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                // Swapping with empty vectors keeps the lock short. Both are cleared after use, or
                // handled entries would go back into the queues at the next swap.
                starting.swap(toStart);
                dropping.swap(toDrop);
            }
            for (const std::uint64_t id : dropping) {
                Drop(id);
            }
            dropping.clear();
            for (std::unique_ptr<Transfer>& transfer : starting) {
                Start(std::move(transfer), ended);
            }
            starting.clear();
            Perform(ended);
            Post(ended);
            // Sleeps until a socket, a timer, a wakeup or the timeout. A wakeup sent while the
            // thread was busy above is remembered and makes this call return at once.
            curl_multi_poll(multi.get(), nullptr, 0, kIdleWaitMs, nullptr);
        }
        // These transfers end without a result; the destructor gives their handles the shut-down
        // error.
        while (!running.empty()) {
            Remove(running.size() - 1);
        }
    }

    // A handle libcurl does not accept ends through the same path as a finished transfer, because
    // this thread may not fill the caller's state itself.
    void Start(std::unique_ptr<Transfer> transfer, std::vector<Finished>& ended) {
        if (curl_multi_add_handle(multi.get(), transfer->easy.get()) != CURLM_OK) {
            WebResponse response;
            response.error =
                std::string("cannot start the transfer: ") + curl_easy_strerror(CURLE_FAILED_INIT);
            ended.push_back(Finished{transfer->id, transfer->host, std::move(response)});
            return;
        }
        running.push_back(std::move(transfer));
    }

    void Perform(std::vector<Finished>& ended) {
        if (running.empty()) {
            return;
        }
        int stillRunning = 0;
        const CURLMcode pumped = curl_multi_perform(multi.get(), &stillRunning);
        // An error of the multi handle affects every transfer in it, so each one is ended with the
        // same text.
        if (pumped != CURLM_OK) {
            const std::string error =
                std::string("web transfers failed: ") + curl_multi_strerror(pumped);
            Log::Error(error);
            while (!running.empty()) {
                WebResponse response;
                response.error = error;
                ended.push_back(Finished{running.back()->id, std::move(running.back()->host),
                                         std::move(response)});
                Remove(running.size() - 1);
            }
            return;
        }
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The message is freed with its transfer, so copy what is needed first.
            CURL* const easy = message->easy_handle;
            const CURLcode code = message->data.result;
            Finish(easy, code, ended);
        }
    }

    // An HTTP error such as 404 is still CURLE_OK here: the response has its body, status 404 and
    // an empty error. A local file has status 0. What is needed is moved out before Remove()
    // destroys the transfer.
    void Finish(CURL* easy, CURLcode code, std::vector<Finished>& ended) {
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
        }
        ended.push_back(Finished{transfer.id, std::move(transfer.host), std::move(response)});
        Remove(static_cast<std::size_t>(found - running.begin()));
    }

    // Posts no result, since Pump() erased the id from waiting before asking for the drop.
    void Drop(std::uint64_t id) {
        const auto found =
            std::find_if(running.begin(), running.end(),
                         [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
        if (found != running.end()) {
            Remove(static_cast<std::size_t>(found - running.begin()));
        }
    }

    // The easy handle must leave the multi handle before erase destroys it. Later elements shift
    // down, so iterators and references into running are stale afterwards.
    void Remove(std::size_t index) {
        curl_multi_remove_handle(multi.get(), running[index]->easy.get());
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Post(std::vector<Finished>& ended) {
        if (ended.empty()) {
            return;
        }
        const std::lock_guard lock(mutex);
        for (Finished& each : ended) {
            finished.push_back(std::move(each));
        }
        ended.clear();
    }

    // Main thread: gives a finished transfer's handle its result.
    void HandOver(Finished& each) {
        // An id missing here belongs to a handle dropped earlier, so its result is discarded
        // without a log line.
        const auto found = waiting.find(each.id);
        if (found == waiting.end()) {
            return;
        }
        if (!each.response.error.empty()) {
            Log::Warning("Web request to " + each.host + " failed: " + each.response.error);
        }
        Deliver(found->second, std::move(each.response));
        waiting.erase(found);
    }
};

// The global set-up must precede the multi handle, and the thread starts last because Run() uses
// that handle at once. The raw pointer stays valid because the destructor joins the thread first.
WebClient::WebClient(WebLimits limits)
    : limits_(std::move(limits)), transfers_(std::make_unique<Transfers>()) {
    InitialiseCurlOnce();
    transfers_->multi.reset(curl_multi_init());
    if (!transfers_->multi) {
        throw std::bad_alloc();
    }
    transfers_->thread = std::thread([transfers = transfers_.get()] { transfers->Run(); });
}

// The wakeup cuts the thread's sleep short, so the join need not wait out kIdleWaitMs. After the
// join no other thread uses the queues, and finished is read without the lock.
WebClient::~WebClient() {
    Transfers& transfers = *transfers_;
    {
        const std::lock_guard lock(transfers.mutex);
        transfers.stopping = true;
    }
    curl_multi_wakeup(transfers.multi.get());
    transfers.thread.join();
    // What finished before the stop is kept; the rest ends with the reason.
    for (Finished& each : transfers.finished) {
        transfers.HandOver(each);
    }
    // HandOver() erased what it delivered, so only transfers without a result are left.
    for (auto& [id, state] : transfers.waiting) {
        WebResponse response;
        response.error = kShutDown;
        Deliver(state, std::move(response));
    }
}

// Main thread only, as nextId and waiting have no lock. The transfer belongs to the client's
// thread once it is pushed to toStart.
WebTransfer WebClient::Fetch(const WebRequest& request) {
    const WebAddress address = CheckWebAddress(request.url);
    if (!address.refusal.empty()) {
        Log::Warning("Web request not made: " + address.refusal);
        return FailedAtOnce(address.refusal);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->host = address.host.empty() ? "a local file" : address.host;
    transfer->kind = request.kind;
    transfer->maxBytes =
        request.kind == WebBodyKind::Text ? limits_.maxTextBytes : limits_.maxImageBytes;
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy) {
        Log::Error("Web request to " + transfer->host + " not made: libcurl is out of memory");
        return FailedAtOnce("cannot start the transfer: out of memory");
    }
    if (const CURLcode setUp = Configure(*transfer, request.url, limits_); setUp != CURLE_OK) {
        const std::string error =
            std::string("cannot start the transfer: ") + curl_easy_strerror(setUp);
        Log::Error("Web request to " + transfer->host + " not made: " + error);
        return FailedAtOnce(error);
    }
    Transfers& transfers = *transfers_;
    auto state = std::make_shared<WebTransfer::State>();
    transfer->id = transfers.nextId++;
    transfers.waiting.emplace(transfer->id, state);
    {
        const std::lock_guard lock(transfers.mutex);
        transfers.toStart.push_back(std::move(transfer));
    }
    curl_multi_wakeup(transfers.multi.get());
    return WebTransfer(std::move(state));
}

void WebClient::Pump() {
    Transfers& transfers = *transfers_;
    // A transfer whose handle is gone is dropped: the client's thread stops it at its next turn.
    std::vector<std::uint64_t> dropped;
    for (auto each = transfers.waiting.begin(); each != transfers.waiting.end();) {
        if (each->second.expired()) {
            dropped.push_back(each->first);
            each = transfers.waiting.erase(each);
        } else {
            ++each;
        }
    }
    std::vector<Finished> ready;
    {
        const std::lock_guard lock(transfers.mutex);
        transfers.toDrop.insert(transfers.toDrop.end(), dropped.begin(), dropped.end());
        std::size_t bytes = 0;
        // The first result is taken whatever its size, so one larger than the budget cannot block
        // the queue; a budget of 0 means no limit. With a budget of 100 and three bodies of 60
        // bytes, two go out now and the third waits for the next call.
        while (!transfers.finished.empty() &&
               (ready.empty() || limits_.maxBytesPerPump == 0 || bytes < limits_.maxBytesPerPump)) {
            bytes += transfers.finished.front().response.body.size();
            ready.push_back(std::move(transfers.finished.front()));
            transfers.finished.pop_front();
        }
    }
    if (!dropped.empty()) {
        curl_multi_wakeup(transfers.multi.get());
    }
    // Done after the lock is released, so logging does not hold up the client's thread.
    for (Finished& each : ready) {
        transfers.HandOver(each);
    }
}

// Includes finished transfers the byte budget held back and, until the next Pump(), those whose
// handle was dropped.
std::size_t WebClient::InFlight() const {
    return transfers_->waiting.size();
}

}  // namespace engine::services

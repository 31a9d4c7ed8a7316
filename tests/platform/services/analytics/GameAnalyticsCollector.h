/*
 * Takes a request from ScriptedServer through one chain of checks: path, encoding, signature,
 * inflation, JSON and then the init or events endpoint. Faults are recorded as text that a test
 * reads through Problems(), and some of them also decide the status sent back; the status of a
 * well-formed batch comes from the script. The handler and the test share the script, the kept
 * events and the counters, so these are used under one mutex. A test has to script its answers
 * before the client sends, or the batch gets the default reply.
 */
#pragma once

// A stand-in for the GameAnalytics collector on 127.0.0.1: it checks each request's signature
// over the exact bytes received, inflates the gzip body, checks every event's fields and types,
// and keeps the events of the batches it accepted, as the real collector would.

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <array>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/services/analytics/ScriptedServer.h"

namespace engine::services::test {

class GameAnalyticsCollector {
public:
    GameAnalyticsCollector(std::string gameKey, std::string secretKey, int port = 0)
        : gameKey_(std::move(gameKey)),
          secretKey_(std::move(secretKey)),
          server_([this](const ReceivedRequest& request) { return Answer(request); }, port) {}

    std::string BaseUrl() const { return server_.BaseUrl(); }
    int Port() const { return server_.Port(); }

    // Answers to the next batches of events, in order; every later batch is accepted.
    void ScriptEvents(std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        // Replaces the answers still waiting instead of adding to them.
        script_.assign(replies.begin(), replies.end());
    }
    // Unlike the scripted answers, this one is not used up: it is given to each init call until it
    // is set again.
    void SetInitAnswer(Reply reply) {
        std::lock_guard lock(mutex_);
        initAnswer_ = std::move(reply);
    }

    // The events of every accepted batch, repeats included.
    std::vector<nlohmann::json> Collected() const {
        std::lock_guard lock(mutex_);
        return collected_;
    }
    std::vector<std::string> CollectedIds() const {
        std::vector<std::string> ids;
        // Collected() takes the lock and returns a copy, so the loop runs without the lock.
        // Locking here as well would lock the same std::mutex twice.
        for (const nlohmann::json& event : Collected()) {
            ids.push_back(event.value("event_uuid", std::string()));
        }
        return ids;
    }
    std::vector<std::string> Problems() const {
        std::lock_guard lock(mutex_);
        return problems_;
    }
    int InitCalls() const {
        std::lock_guard lock(mutex_);
        return initCalls_;
    }
    // Answers the collector is still holding back (a stall).
    int AnswersHeldBack() const { return server_.InProgress(); }
    // Counts the non-empty lists that passed the signature check, whether accepted or not. The
    // count goes up before the reply is returned, so a test can see a batch whose answer is still
    // held back.
    int BatchesReceived() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }

private:
    // The signature covers the compressed bytes, so it is checked before the body is inflated.
    // With the key "test-game-key" the prefix is 18 characters long, and
    // "/v2/test-game-key/events" leaves the endpoint "events".
    Reply Answer(const ReceivedRequest& request) {
        const std::string prefix = "/v2/" + gameKey_ + "/";
        if (request.path.rfind(prefix, 0) != 0) {
            return Problem("unknown path " + request.path, 404);
        }
        if (request.contentEncoding != "gzip") {
            // Status 0 goes with a fault that is only recorded: the returned reply is ignored and
            // the checks go on.
            Problem("the body is not marked gzip", 0);
        }
        if (!SignatureMatches(request.Header("Authorization"), request.body)) {
            return Problem("the signature does not match the bytes received", 401);
        }
        const std::optional<std::string> inflated = Inflate(request.body);
        if (!inflated) {
            return Problem("the body is not gzip", 400);
        }
        // With exceptions turned off, broken JSON gives a discarded value. That is neither an
        // object nor an array, so the checks of the endpoint report it.
        const nlohmann::json body = nlohmann::json::parse(*inflated, nullptr, false);
        const std::string endpoint = request.path.substr(prefix.size());
        if (endpoint == "init") {
            return AnswerInit(body);
        }
        if (endpoint == "events") {
            return AnswerEvents(body);
        }
        return Problem("unknown endpoint " + endpoint, 404);
    }

    // A missing field is recorded, but the client still gets the init answer. The loop has to
    // finish before the lock is taken, because Problem() locks the same mutex and std::mutex is
    // not recursive.
    Reply AnswerInit(const nlohmann::json& body) {
        for (const char* field : {"platform", "os_version", "sdk_version"}) {
            if (!body.is_object() || !body.contains(field) || !body[field].is_string()) {
                Problem(std::string("init without ") + field, 0);
            }
        }
        std::lock_guard lock(mutex_);
        ++initCalls_;
        return initAnswer_;
    }

    Reply AnswerEvents(const nlohmann::json& body) {
        if (!body.is_array() || body.empty()) {
            return Problem("the events body is not a list of events", 400);
        }
        // A malformed event is recorded without rejecting its batch; the status below comes from
        // the script or the default reply. This too must run before the lock.
        for (const nlohmann::json& event : body) {
            CheckEvent(event);
        }
        std::lock_guard lock(mutex_);
        ++batches_;
        Reply reply;
        if (!script_.empty()) {
            reply = script_.front();
            script_.pop_front();
        }
        // The events are kept before the answer goes out. If the client never gets that answer and
        // sends the batch again, they are kept a second time.
        if (reply.status >= 200 && reply.status < 300) {
            collected_.insert(collected_.end(), body.begin(), body.end());
        }
        return reply;
    }

    void CheckEvent(const nlohmann::json& event) {
        if (!event.is_object()) {
            Problem("an event that is not an object", 0);
            return;
        }
        const auto require = [&](const char* field, bool (nlohmann::json::*is)() const noexcept) {
            // contains() comes first because reading a missing key of a const json object with
            // operator[] is undefined behavior.
            if (!event.contains(field) || !(event[field].*is)()) {
                Problem(std::string("an event without a well-typed ") + field + ": " + event.dump(),
                        0);
            }
        };
        using J = nlohmann::json;
        for (const char* field :
             {"category", "user_id", "sdk_version", "os_version", "manufacturer", "device",
              "platform", "session_id", "event_uuid"}) {
            require(field, &J::is_string);
        }
        // Signed and unsigned whole numbers both pass, but 3.0 does not, since it is parsed as a
        // floating-point value.
        for (const char* field : {"v", "client_ts", "session_num"}) {
            require(field, &J::is_number_integer);
        }
        // A lower-case version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a
        // or b. Being static, the pattern is compiled once and not for each event.
        static const std::regex uuid(
            "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
            "[0-9a-f]{12}");
        if (event.value("v", 0) != 2 || event.value("sdk_version", "") != "rest api v2" ||
            !std::regex_match(event.value("session_id", ""), uuid)) {
            Problem("wrong version fields or session id: " + event.dump(), 0);
        }
        const std::string category = event.value("category", "");
        if (category == "design") {
            require("event_id", &J::is_string);
            // A design event may leave its value out, but a value that is there has to be a
            // number.
            if (event.contains("value")) {
                require("value", &J::is_number);
            }
        } else if (category == "progression") {
            if (!IsProgressionId(event.value("event_id", ""))) {
                Problem("a progression id that is not status:parts: " + event.dump(), 0);
            }
        } else if (category == "error") {
            static const std::set<std::string> severities{"debug", "info", "warning", "error",
                                                          "critical"};
            require("message", &J::is_string);
            if (!severities.contains(event.value("severity", ""))) {
                Problem("an error without a severity: " + event.dump(), 0);
            }
        } else if (category == "session_end") {
            require("length", &J::is_number_integer);
        } else if (category != "user") {
            // A user event gets this far without a complaint because it needs nothing beyond the
            // common fields.
            Problem("unknown category " + category, 0);
        }
    }

    static bool IsLowerCaseUuid(const std::string& text) {
        if (text.size() != 36 || text[14] != '4') {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            const char c = text[i];
            if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
                return false;
            }
        }
        return true;
    }

    // "<Start|Fail|Complete>:<part>[:<part>[:<part>]]", parts of 1 to 64 characters.
    static bool IsProgressionId(const std::string& id) {
        // For "Start:a:b" the status ends at the colon at 5, "a" runs from 6 to 7 and "b" from 8
        // to the end at 9: two parts, accepted. "Start" alone has no colon and fails.
        const std::size_t colon = id.find(':');
        const std::string status = id.substr(0, colon);
        if (colon == std::string::npos ||
            (status != "Start" && status != "Fail" && status != "Complete")) {
            return false;
        }
        int parts = 0;
        std::size_t start = colon + 1;
        for (;;) {
            const std::size_t end = id.find(':', start);
            const std::size_t length = (end == std::string::npos ? id.size() : end) - start;
            // The count goes up only after the length has passed, so a fourth part makes it 4 and
            // fails. "Start:" and "Start::x" fail earlier, on a part of length 0.
            if (length == 0 || length > 64 || ++parts > 3) {
                return false;
            }
            if (end == std::string::npos) {
                return true;
            }
            start = end + 1;
        }
    }

    bool SignatureMatches(const std::string& header, const std::string& body) const {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        HMAC(EVP_sha256(), secretKey_.data(), static_cast<int>(secretKey_.size()),
             reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest.data(),
             &length);
        std::array<unsigned char, 128> decoded{};
        // Decoding writes 3 bytes for every 4 characters, so 96 characters give at most 72 bytes,
        // which fit in the buffer of 128.
        if (header.empty() || header.size() > 96) {
            return false;
        }
        // Text that is not base64 gives -1, which the length comparison below turns into a
        // mismatch.
        const int decodedLength =
            EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(header.data()),
                            static_cast<int>(header.size()));
        // Decoding keeps the padding as zero bytes: 32 bytes of digest come back as 33.
        return decodedLength >= static_cast<int>(length) &&
               std::equal(digest.begin(), digest.begin() + length, decoded.begin());
    }

    static std::optional<std::string> Inflate(const std::string& data) {
        z_stream stream{};
        // 31 is the largest window, 15 bits, plus 16, which makes zlib accept a gzip header and no
        // other format.
        if (inflateInit2(&stream, 31) != Z_OK) {
            return std::nullopt;
        }
        // The body is inflated in a single call into 4 MiB (1 << 22 bytes). One that needs more
        // room does not reach Z_STREAM_END and is treated like a body that is not gzip.
        std::string out(1 << 22, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int code = inflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        inflateEnd(&stream);
        return code == Z_STREAM_END ? std::optional<std::string>(std::move(out)) : std::nullopt;
    }

    // Locks the mutex itself, so a caller must not be holding it.
    Reply Problem(const std::string& what, int status) {
        std::lock_guard lock(mutex_);
        problems_.push_back(what);
        Reply reply;
        reply.status = status;
        return reply;
    }

    const std::string gameKey_;
    const std::string secretKey_;
    mutable std::mutex mutex_;
    std::deque<Reply> script_;
    // The name is qualified because inside the class the member function Answer hides the free
    // function.
    Reply initAnswer_ = test::Answer(200, R"({"enabled":true,"server_ts":0,"flags":[]})");
    std::vector<nlohmann::json> collected_;
    std::vector<std::string> problems_;
    int initCalls_ = 0;
    int batches_ = 0;
    // Being last also means being built last, so the handler finds the other members ready at the
    // first request.
    ScriptedServer server_;  // Last: stopped before the rest goes.
};

}  // namespace engine::services::test

/*
 * Delivers stored events in batches and sorts each answer into delivered, retry, reject or stop.
 * The first Send runs Init, which must succeed before a batch goes out and which learns how far
 * this device's clock is from the server's; Send then adds that offset to each event's time. Both
 * requests go through Post, which compresses, signs and exchanges them. The success flag and the
 * offset are kept without a lock, so only one thread at a time may call Send.
 */
#include "platform/services/analytics/GameAnalyticsSender.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/services/analytics/GameAnalyticsEvents.h"
#include "platform/services/analytics/Gzip.h"
#include "platform/services/analytics/RequestSignature.h"

namespace engine::services {
namespace {

using Outcome = SendResult::Outcome;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Describe(const HttpResponse& response) {
    if (response.failure != HttpResponse::Failure::None) {
        return response.error;
    }
    return "HTTP " + std::to_string(response.status);
}

// A transport failure leaves status at 0, so failure has to be looked at as well. Redirects count
// as retryable because Exchange does not follow them.
bool IsRetryable(const HttpResponse& response) {
    const long status = response.status;
    return response.failure != HttpResponse::Failure::None || status >= 500 || status == 408 ||
           status == 429 || (status >= 300 && status < 400);
}

bool KeysRefused(long status) {
    return status == 401 || status == 403;
}

}  // namespace

GameAnalyticsSender::GameAnalyticsSender(GameAnalyticsEndpoint endpoint)
    : endpoint_(std::move(endpoint)) {
}

SendResult GameAnalyticsSender::Send(std::span<const OutboxRow> rows, HttpCanceller& canceller) {
    if (!initialised_) {
        if (std::optional<SendResult> failed = Init(canceller)) {
            return std::move(*failed);
        }
    }
    SendResult result;
    nlohmann::json batch = nlohmann::json::array();
    for (const OutboxRow& row : rows) {
        // With exceptions off, a broken payload parses to a discarded value, which is not an
        // object either; its seq is reported back and the rest of the batch still goes out.
        nlohmann::json event = nlohmann::json::parse(row.payload, nullptr, false);
        if (!event.is_object()) {
            result.unreadable.push_back(row.seq);
            continue;
        }
        // Milliseconds become whole seconds before the offset in seconds is added: 1700000000500
        // with an offset of -30 gives 1699999970.
        event["client_ts"] = row.createdMs / 1000 + clockOffsetSeconds_;
        batch.push_back(std::move(event));
    }
    // Reached when no row could be read, or none was given: nothing is sent, and unreadable still
    // names the bad rows.
    if (batch.empty()) {
        result.outcome = Outcome::Delivered;
        return result;
    }
    const HttpResponse response = Post("/events", batch.dump(), canceller);
    result.detail = Describe(response);
    if (response.failure == HttpResponse::Failure::None && response.status >= 200 &&
        response.status < 300) {
        result.outcome = Outcome::Delivered;
    } else if (IsRetryable(response)) {
        result.outcome = Outcome::Retry;
    } else if (KeysRefused(response.status)) {
        result.outcome = Outcome::Stop;
        result.detail = "the keys were refused, " + result.detail;
    } else {
        result.outcome = Outcome::Reject;
    }
    return result;
}

std::optional<SendResult> GameAnalyticsSender::Init(HttpCanceller& canceller) {
    nlohmann::json request = {{"platform", endpoint_.platform},
                              {"os_version", endpoint_.osVersion},
                              {"sdk_version", kGameAnalyticsSdkVersion}};
    const HttpResponse response = Post("/init", request.dump(), canceller);
    SendResult failed;
    failed.detail = "init: " + Describe(response);
    // Checked first, because it also catches transport failures; past this point the status is a
    // real one from the server.
    if (IsRetryable(response)) {
        failed.outcome = Outcome::Retry;
        return failed;
    }
    if (response.status < 200 || response.status >= 300) {
        failed.outcome = Outcome::Stop;
        if (KeysRefused(response.status)) {
            failed.detail = "init: the keys were refused, " + Describe(response);
        }
        return failed;
    }
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("enabled") || !answer["enabled"].is_boolean()) {
        failed.outcome = Outcome::Retry;
        failed.detail = "init: the answer has no enabled flag";
        return failed;
    }
    if (!answer["enabled"].get<bool>()) {
        failed.outcome = Outcome::Stop;
        failed.detail = "init: GameAnalytics has turned this game off";
        return failed;
    }
    const auto serverTime = answer.find("server_ts");
    if (serverTime != answer.end() && serverTime->is_number_integer() &&
        serverTime->get<std::int64_t>() > 0) {
        // Positive when the server is ahead: a server time of 1000 against 970 here gives 30.
        // Without a usable server_ts the offset stays as it was.
        clockOffsetSeconds_ = serverTime->get<std::int64_t>() - NowSeconds();
    }
    // Set only here, so after a failed init the next Send starts with Init again.
    initialised_ = true;
    return std::nullopt;
}

HttpResponse GameAnalyticsSender::Post(const std::string& path, const std::string& json,
                                       HttpCanceller& canceller) {
    HttpRequest request;
    request.url = endpoint_.baseUrl + "/v2/" + endpoint_.gameKey + path;
    std::optional<std::string> body = GzipCompress(json);
    if (!body) {
        HttpResponse failed;
        failed.failure = HttpResponse::Failure::Network;
        failed.error = "cannot compress the request";
        return failed;
    }
    // The signature is taken over the compressed bytes, so the body must be in place before
    // SignBody reads it.
    request.body = std::move(*body);
    request.headers = {"Content-Type: application/json", "Content-Encoding: gzip",
                       "Authorization: " + SignBody(endpoint_.secretKey, request.body)};
    return Exchange(request, endpoint_.limits, canceller);
}

}  // namespace engine::services

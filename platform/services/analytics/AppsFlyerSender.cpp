/*
 * Sends one outbox row per call and turns the HTTP answer into an outcome for the delivery worker.
 * The row's service picks the request: a POST-style event with the dev key in a header, or a plain
 * GET of a stored link. Clicks take an extra step, leaving a store link in ClickStoreLinks for the
 * main thread to collect. answeredClicks_ has no lock because it is used just by the sending
 * thread, while the link list is shared and guarded by its mutex.
 */
#include "platform/services/analytics/AppsFlyerSender.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine::services {
namespace {

using Outcome = SendResult::Outcome;

constexpr std::size_t kMaxStoreLinkLength = 2048;

std::string Describe(const HttpResponse& response) {
    if (response.failure != HttpResponse::Failure::None) {
        return response.error;
    }
    return "HTTP " + std::to_string(response.status);
}

// Temporary trouble is tested first, so 408 and 429 are retried instead of falling through to
// Reject with the other 4xx codes. A 302 counts as delivered for a link, where the redirect is the
// expected answer, but is retried for an event. A 404 is rejected, and a 401 or 403 asks for
// sending to stop.
Outcome Classify(const HttpResponse& response, bool redirectDelivers) {
    const long status = response.status;
    if (response.failure != HttpResponse::Failure::None || status >= 500 || status == 408 ||
        status == 429) {
        return Outcome::Retry;
    }
    if ((status >= 200 && status < 300) || (redirectDelivers && status >= 300 && status < 400)) {
        return Outcome::Delivered;
    }
    if (status >= 300 && status < 400) {
        return Outcome::Retry;
    }
    if (status == 401 || status == 403) {
        return Outcome::Stop;
    }
    return Outcome::Reject;
}

// Only store pages and web pages go back to the game: the answer comes from the network.
bool IsStoreLink(std::string_view link) {
    const bool scheme = link.starts_with("market://") || link.starts_with("https://");
    return scheme && link.size() <= kMaxStoreLinkLength && std::ranges::all_of(link, [](char c) {
               // Bytes 0x21 to 0x7e pass, which shuts out spaces, control characters and non-ASCII
               // bytes. Without the cast, bytes from 0x80 up could compare as negative.
               const auto code = static_cast<unsigned char>(c);
               return code > 0x20 && code < 0x7f;
           });
}

}  // namespace

void ClickStoreLinks::Add(std::string clickId, std::string link) {
    std::lock_guard lock(mutex_);
    links_.emplace_back(std::move(clickId), std::move(link));
}

std::vector<std::pair<std::string, std::string>> ClickStoreLinks::Take() {
    std::lock_guard lock(mutex_);
    // Empties the list under the same lock that reads it, so a link is handed over once and none
    // added meanwhile is lost.
    return std::exchange(links_, {});
}

AppsFlyerSender::AppsFlyerSender(AppsFlyerEndpoint endpoint, ClickStoreLinks& links)
    : endpoint_(std::move(endpoint)), links_(links) {
}

std::string AppsFlyerSender::ClickPayload(const std::string& link,
                                          const std::string& plainStoreLink) {
    // SendClick reads these two key names back, so they must change together, and rows already
    // stored keep the old ones.
    return nlohmann::json{{"link", link}, {"store", plainStoreLink}}.dump();
}

SendResult AppsFlyerSender::Send(std::span<const OutboxRow> rows, HttpCanceller& canceller) {
    // Needs at least one row, since front() on an empty span is undefined; rows after the first
    // are not looked at. A service that is neither click nor impression is sent as an event.
    const OutboxRow& row = rows.front();
    if (row.service == kClickService) {
        return SendClick(row, canceller);
    }
    if (row.service == kImpressionService) {
        return SendLink(row, canceller);
    }
    return SendEvent(row, canceller);
}

SendResult AppsFlyerSender::SendEvent(const OutboxRow& row, HttpCanceller& canceller) {
    HttpRequest request;
    request.url = endpoint_.eventsUrl;
    request.headers = {"Content-Type: application/json", "authentication: " + endpoint_.devKey};
    request.body = row.payload;
    const HttpResponse response = Exchange(request, endpoint_.limits, canceller);
    SendResult result{Classify(response, false), Describe(response), {}};
    if (result.outcome == Outcome::Stop) {
        result.detail = "the dev key was refused, " + result.detail;
    }
    return result;
}

SendResult AppsFlyerSender::SendLink(const OutboxRow& row, HttpCanceller& canceller) {
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = row.payload;
    const HttpResponse response = Exchange(request, endpoint_.limits, canceller);
    SendResult result{Classify(response, true), Describe(response), {}};
    if (result.outcome == Outcome::Stop) {
        // This request carries no dev key, so a 401 or 403 concerns this link alone and must not
        // stop delivery of the other rows.
        result.outcome = Outcome::Reject;
    }
    return result;
}

SendResult AppsFlyerSender::SendClick(const OutboxRow& row, HttpCanceller& canceller) {
    // With exceptions turned off, malformed text yields a discarded value that fails is_object, so
    // bad JSON and wrong fields take the same exit without a request.
    const nlohmann::json stored = nlohmann::json::parse(row.payload, nullptr, false);
    if (!stored.is_object() || !stored.contains("link") || !stored["link"].is_string() ||
        !stored.contains("store") || !stored["store"].is_string()) {
        return {Outcome::Delivered, {}, {row.seq}};
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = stored["link"].get<std::string>();
    const HttpResponse response = Exchange(request, endpoint_.clickLimits, canceller);
    SendResult result{Classify(response, true), Describe(response), {}};
    if (result.outcome == Outcome::Stop) {
        result.outcome = Outcome::Reject;
    }
    // The player tapped once: the first answer of this run opens the store, whatever it was.
    if (answeredClicks_.insert(row.id).second && !canceller.Cancelled()) {
        // If the first try gets a 503, the plain link is handed over at once and the row is still
        // retried; a later 302 finds the id already in the set and hands over nothing.
        const bool generated =
            result.outcome == Outcome::Delivered && IsStoreLink(response.location);
        links_.Add(row.id, generated ? response.location : stored["store"].get<std::string>());
    }
    return result;
}

}  // namespace engine::services

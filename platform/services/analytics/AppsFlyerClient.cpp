/*
 * Turns game calls into outbox rows and brings store links back for clicks. A call builds its
 * request under a fresh id; a request that cannot be built is counted and logged, and the rest are
 * stored whether or not a worker is running. For a click the same id names the outbox row and the
 * entry in waitingClicks_, so Poll can match a link left in storeLinks_ by the worker thread to
 * its receiver. The waiting containers have no lock, so they stay on the main thread; storeLinks_
 * and status_ are what both threads touch.
 */
#include "platform/services/analytics/AppsFlyerClient.h"

#include "platform/engine/log/Log.h"
#include "platform/services/PercentEncoding.h"
#include "platform/services/analytics/EventIds.h"
#include "platform/services/analytics/Outbox.h"

namespace engine::services {
namespace {

// Wall-clock time rather than a steady clock, because the value is formatted as a UTC date in the
// event body.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool AllAcceptable(const AppsFlyerConfig& config) {
    for (const std::string* url :
         {&config.eventsBaseUrl, &config.clickBaseUrl, &config.impressionBaseUrl}) {
        // One unacceptable address is enough to keep the worker from starting, so it halts sending
        // for events, clicks and impressions alike.
        if (!IsAcceptableServiceUrl(*url)) {
            return false;
        }
    }
    return true;
}

// Returns null when sending is impossible, and that null is what IsConfigured and the click path
// test. The worker keeps using outbox, links and status from its own thread, so they must outlive
// it.
std::unique_ptr<DeliveryWorker> StartWorker(Outbox& outbox, const AppsFlyerConfig& config,
                                            ClickStoreLinks& links, DeliveryStatus& status) {
    if (config.devKey.empty() || config.identity.appId.empty()) {
        Log::Info("AppsFlyer: no dev key or app id configured; requests are stored and not sent");
        status.SetLastResult(DeliveryResult::NotConfigured);
        return nullptr;
    }
    if (!AllAcceptable(config)) {
        Log::Error("AppsFlyer: a service address is not https; requests are stored and not sent");
        status.SetLastResult(DeliveryResult::NotConfigured);
        return nullptr;
    }
    AppsFlyerEndpoint endpoint;
    endpoint.eventsUrl =
        config.eventsBaseUrl + "/inappevent/" + PercentEncoded(config.identity.appId);
    endpoint.devKey = config.devKey;
    endpoint.limits = config.delivery.http;
    endpoint.clickLimits = config.delivery.http;
    // Clicks get the smaller of the two limits, and the connect limit is then cut to fit inside
    // it, so this order matters. With a click timeout of 3 s, a general total of 10 s and a
    // connect limit of 5 s, a click gets 3 s for both.
    endpoint.clickLimits.totalTimeout = std::min(config.clickTimeout, endpoint.limits.totalTimeout);
    endpoint.clickLimits.connectTimeout =
        std::min(endpoint.clickLimits.connectTimeout, endpoint.clickLimits.totalTimeout);
    std::vector<DeliveryRoute> routes{{std::string(AppsFlyerSender::kClickService)},
                                      {std::string(AppsFlyerSender::kEventService)},
                                      {std::string(AppsFlyerSender::kImpressionService)}};
    return std::make_unique<DeliveryWorker>(
        outbox, "AppsFlyer", std::move(routes),
        std::make_unique<AppsFlyerSender>(std::move(endpoint), links), config.delivery, status);
}

}  // namespace

AppsFlyerClient::AppsFlyerClient(Outbox& outbox, AppsFlyerConfig config)
    : outbox_(outbox), config_(std::move(config)) {
    // Reads the member config_, since the constructor's parameter has already been moved from.
    worker_ = StartWorker(outbox_, config_, storeLinks_, status_);
}

AppsFlyerClient::~AppsFlyerClient() = default;

bool AppsFlyerClient::LogEvent(std::string_view eventName, const StringPairs& values) {
    std::string refusal;
    std::string uuid = NewEventId();
    // One reading serves both the event time in the body and the row's creation time, so the two
    // agree however late the row is delivered.
    const std::int64_t now = NowMs();
    std::optional<std::string> body =
        InAppEventBody(config_.identity, uuid, eventName, values, now, refusal);
    if (!body) {
        return Refuse("in-app event", refusal);
    }
    Store(AppsFlyerSender::kEventService, std::move(uuid), std::move(*body), now);
    return true;
}

bool AppsFlyerClient::RecordCrossPromotionImpression(std::string_view promotedAppId,
                                                     std::string_view campaign,
                                                     const StringPairs& parameters) {
    std::string refusal;
    std::string uuid = NewEventId();
    std::optional<std::string> link =
        CrossPromotionLink(config_.impressionBaseUrl, config_.identity, promotedAppId, campaign,
                           parameters, uuid, refusal);
    if (!link) {
        return Refuse("cross-promotion impression", refusal);
    }
    Store(AppsFlyerSender::kImpressionService, std::move(uuid), std::move(*link), NowMs());
    return true;
}

bool AppsFlyerClient::AttributeCrossPromotionClick(std::string_view promotedAppId,
                                                   std::string_view campaign,
                                                   const StringPairs& parameters,
                                                   StoreLinkReceiver receiver) {
    std::string refusal;
    std::string uuid = NewEventId();
    std::optional<std::string> link = CrossPromotionLink(
        config_.clickBaseUrl, config_.identity, promotedAppId, campaign, parameters, uuid, refusal);
    if (!link) {
        return Refuse("cross-promotion click", refusal);
    }
    std::string plainLink = config_.storeLinkPrefix + std::string(promotedAppId);
    // The id is copied here because the waiting entry below still needs it. Storing first loses no
    // answer: a link that arrives before the entry exists stays in storeLinks_ until Poll, which
    // runs on this same thread.
    Store(AppsFlyerSender::kClickService, uuid, AppsFlyerSender::ClickPayload(*link, plainLink),
          NowMs());
    if (worker_ == nullptr || status_.Snapshot().lastResult == DeliveryResult::Stopped) {
        // No worker will answer this click, so its plain link is queued. Queuing it instead of
        // calling the receiver here keeps receivers from running inside the game's own call.
        plainLinksDue_.emplace_back(std::move(receiver), std::move(plainLink));
    } else {
        waitingClicks_.emplace(std::move(uuid),
                               std::pair{std::move(receiver), std::move(plainLink)});
    }
    return true;
}

void AppsFlyerClient::Poll() {
    // Receivers run last, from this local list, so one that records another click changes the
    // member containers without disturbing a loop over them; its plain link, if due, waits for the
    // next Poll.
    std::vector<std::pair<StoreLinkReceiver, std::string>> due = std::exchange(plainLinksDue_, {});
    for (auto& [clickId, link] : storeLinks_.Take()) {
        // An id with no waiting entry is skipped, for instance a click already released with its
        // plain link.
        const auto waiting = waitingClicks_.find(clickId);
        if (waiting != waitingClicks_.end()) {
            due.emplace_back(std::move(waiting->second.first), std::move(link));
            waitingClicks_.erase(waiting);
        }
    }
    // A worker the service stopped answers no more clicks.
    if (status_.Snapshot().lastResult == DeliveryResult::Stopped) {
        // Links that did arrive were matched above, so what remains here falls back to the plain
        // link stored with each click.
        for (auto& [clickId, waiting] : waitingClicks_) {
            due.push_back(std::move(waiting));
        }
        waitingClicks_.clear();
    }
    for (auto& [receiver, link] : due) {
        // Calling an empty std::function would throw, so a click recorded without a receiver is
        // passed over.
        if (receiver) {
            receiver(link);
        }
    }
}

bool AppsFlyerClient::Refuse(std::string_view what, const std::string& refusal) {
    status_.AddRefused();
    Log::Warning("AppsFlyer: refused a " + std::string(what) + ": " + refusal);
    return false;
}

void AppsFlyerClient::Store(std::string_view service, std::string eventUuid, std::string payload,
                            std::int64_t createdMs) {
    outbox_.Add(service, std::move(eventUuid), std::move(payload), createdMs);
    status_.AddStored();
}

}  // namespace engine::services

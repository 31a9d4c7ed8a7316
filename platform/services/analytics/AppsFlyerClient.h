#pragma once

// The game's AppsFlyer client: in-app events with string values, and the cross-promotion
// attribution of the maker's other games (record an impression; attribute a click and get the
// store link to open). Requests are stored in the outbox on the main thread and delivered by a
// worker thread of its own, clicks first. With no dev key or app id they are still built, stored
// and counted, nothing is sent, and a click gets the plain store link.
//
// Main thread only, except Counters(). The outbox must outlive the client.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/analytics/AppsFlyerRequests.h"
#include "platform/services/analytics/AppsFlyerSender.h"
#include "platform/services/analytics/DeliveryStatus.h"
#include "platform/services/analytics/DeliveryWorker.h"

namespace engine::services {

class Outbox;

struct AppsFlyerConfig {
    std::string devKey;  // From the build's settings, never from code.
    AppsFlyerIdentity identity;
    std::string eventsBaseUrl = "https://api2.appsflyer.com";
    std::string clickBaseUrl = "https://app.appsflyer.com";
    std::string impressionBaseUrl = "https://impression.appsflyer.com";
    std::string storeLinkPrefix = "market://details?id=";  // Plain store link: prefix + app id.
    DeliveryOptions delivery;
    std::chrono::milliseconds clickTimeout{3000};
};

class AppsFlyerClient {
public:
    using StoreLinkReceiver = std::function<void(const std::string& link)>;

    AppsFlyerClient(Outbox& outbox, AppsFlyerConfig config);
    ~AppsFlyerClient();
    AppsFlyerClient(const AppsFlyerClient&) = delete;
    AppsFlyerClient& operator=(const AppsFlyerClient&) = delete;

    bool IsConfigured() const { return worker_ != nullptr; }

    // Each returns false, with a log line, when the request cannot be sent as given.
    bool LogEvent(std::string_view eventName, const StringPairs& values);
    bool RecordCrossPromotionImpression(std::string_view promotedAppId, std::string_view campaign,
                                        const StringPairs& parameters);
    // The receiver gets the store link to open during a later Poll: the one AppsFlyer generated,
    // or the plain store link when the click cannot be sent now (it is still kept and sent).
    bool AttributeCrossPromotionClick(std::string_view promotedAppId, std::string_view campaign,
                                      const StringPairs& parameters, StoreLinkReceiver receiver);

    // Main thread, once a frame: hands the store links that have arrived to their receivers.
    void Poll();

    DeliveryCounters Counters() const { return status_.Snapshot(); }

private:
    bool Refuse(std::string_view what, const std::string& refusal);
    void Store(std::string_view service, std::string eventUuid, std::string payload,
               std::int64_t createdMs);

    Outbox& outbox_;
    const AppsFlyerConfig config_;
    std::unordered_map<std::string, std::pair<StoreLinkReceiver, std::string>> waitingClicks_;
    std::vector<std::pair<StoreLinkReceiver, std::string>> plainLinksDue_;

    DeliveryStatus status_;
    ClickStoreLinks storeLinks_;
    std::unique_ptr<DeliveryWorker> worker_;  // Declared last: stopped before the rest goes.
};

}  // namespace engine::services

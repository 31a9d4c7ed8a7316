#pragma once

// Delivery to AppsFlyer, on the delivery worker's thread, one request per row: in-app events to
// the server-to-server events API (the dev key in the authentication header), and the
// cross-promotion impression and click links. A click's answer redirects to the store page it
// generated; that link goes back to the game, or the plain store link when the click could not
// be sent this time.

#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/services/analytics/DeliveryWorker.h"

namespace engine::services {

// Store links for clicks, handed from the worker to the main thread.
class ClickStoreLinks {
public:
    void Add(std::string clickId, std::string link);
    std::vector<std::pair<std::string, std::string>> Take();

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> links_;
};

struct AppsFlyerEndpoint {
    std::string eventsUrl;  // ".../inappevent/<app id>"
    std::string devKey;
    HttpLimits limits;
    HttpLimits clickLimits;  // Shorter: the player waits for the store to open.
};

class AppsFlyerSender final : public BatchSender {
public:
    static constexpr std::string_view kEventService = "appsflyer.event";
    static constexpr std::string_view kImpressionService = "appsflyer.impression";
    static constexpr std::string_view kClickService = "appsflyer.click";

    AppsFlyerSender(AppsFlyerEndpoint endpoint, ClickStoreLinks& links);

    SendResult Send(std::span<const OutboxRow> rows, HttpCanceller& canceller) override;

    // What a click row stores: the attribution link and the store link to fall back to.
    static std::string ClickPayload(const std::string& link, const std::string& plainStoreLink);

private:
    SendResult SendEvent(const OutboxRow& row, HttpCanceller& canceller);
    SendResult SendLink(const OutboxRow& row, HttpCanceller& canceller);
    SendResult SendClick(const OutboxRow& row, HttpCanceller& canceller);

    const AppsFlyerEndpoint endpoint_;
    ClickStoreLinks& links_;
    std::unordered_set<std::string> answeredClicks_;
};

}  // namespace engine::services

#pragma once

// Delivery to the GameAnalytics Collection API (v2), on the delivery worker's thread: the init
// call first (which may turn sending off, and whose server time corrects the events' client
// times), then batches of events as one gzip-compressed JSON array, signed with the secret key.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/analytics/DeliveryWorker.h"

namespace engine::services {

struct GameAnalyticsEndpoint {
    std::string baseUrl;  // Up to the API version: "https://api.gameanalytics.com".
    std::string gameKey;
    std::string secretKey;
    std::string platform;
    std::string osVersion;
    HttpLimits limits;
};

class GameAnalyticsSender final : public BatchSender {
public:
    explicit GameAnalyticsSender(GameAnalyticsEndpoint endpoint);

    SendResult Send(std::span<const OutboxRow> rows, HttpCanceller& canceller) override;

private:
    std::optional<SendResult> Init(HttpCanceller& canceller);
    HttpResponse Post(const std::string& path, const std::string& json, HttpCanceller& canceller);

    const GameAnalyticsEndpoint endpoint_;
    bool initialised_ = false;
    std::int64_t clockOffsetSeconds_ = 0;  // Server time minus this device's time.
};

}  // namespace engine::services

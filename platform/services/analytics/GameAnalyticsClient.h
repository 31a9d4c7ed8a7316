#pragma once

// The game's GameAnalytics client: sessions, design, progression and error events, stored in
// the outbox on the main thread and delivered by a worker thread of its own. With no game key or
// secret key the events are still built, stored and counted, and nothing is sent.
//
// Main thread only, except Counters(). The outbox must outlive the client.

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/analytics/DeliveryStatus.h"
#include "platform/services/analytics/DeliveryWorker.h"
#include "platform/services/analytics/GameAnalyticsEvents.h"

namespace engine::services {

class Outbox;

struct GameAnalyticsConfig {
    std::string gameKey;  // Both keys come from the build's settings, never from code.
    std::string secretKey;
    std::string baseUrl = "https://api.gameanalytics.com";
    GameAnalyticsDevice device;
    int sessionNum = 1;  // This launch's session number, counted by the game since install.
    DeliveryOptions delivery;
};

class GameAnalyticsClient {
public:
    static constexpr std::string_view kService = "gameanalytics";

    // Starts the first session, which logs its user event.
    GameAnalyticsClient(Outbox& outbox, GameAnalyticsConfig config);
    // Stops the worker at once; stored events wait for the next launch.
    ~GameAnalyticsClient();
    GameAnalyticsClient(const GameAnalyticsClient&) = delete;
    GameAnalyticsClient& operator=(const GameAnalyticsClient&) = delete;

    bool IsConfigured() const { return worker_ != nullptr; }

    // Ends the session with its length in seconds (the game going to the background).
    void EndSession();
    // Starts the next session (numbered one more) after EndSession; no effect while one runs.
    void StartSession();
    int SessionNum() const { return sessionNum_; }
    const std::string& SessionId() const { return sessionId_; }

    // Each returns false, with a log line, when the collector's rules refuse the event; events
    // outside a session belong to the last one.
    bool AddDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    bool AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {},
                             std::string_view progression03 = {},
                             std::optional<int> score = std::nullopt,
                             std::optional<int> attemptNum = std::nullopt);
    bool AddErrorEvent(ErrorSeverity severity, std::string_view message);
    // Error events past this count in one session are refused (one log line per session), so
    // that an error raised every frame cannot flood the outbox.
    void SetMaxErrorEventsPerSession(int count) { maxErrorEvents_ = std::max(count, 0); }
    int MaxErrorEventsPerSession() const { return maxErrorEvents_; }

    DeliveryCounters Counters() const { return status_.Snapshot(); }

private:
    void BeginSession();
    bool Store(std::string eventUuid, std::optional<std::string> payload, std::string_view what,
               const std::string& refusal);

    Outbox& outbox_;
    const GameAnalyticsDevice device_;
    int sessionNum_;
    std::string sessionId_;
    std::string sharedFields_;
    bool sessionRunning_ = false;
    int maxErrorEvents_ = std::numeric_limits<int>::max();
    int errorEventsThisSession_ = 0;
    bool errorLimitReported_ = false;
    std::chrono::steady_clock::time_point sessionStart_;

    DeliveryStatus status_;
    std::unique_ptr<DeliveryWorker> worker_;  // Declared last: stopped before the rest goes.
};

}  // namespace engine::services

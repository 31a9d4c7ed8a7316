/*
 * Turns calls from the game into stored events and owns the worker that sends them. Each Add call
 * makes an id, has the event text built and checked, and passes both to Store(), which either
 * counts a refusal or adds the row to the outbox; the worker picks it up from there.
 * BeginSession() sets the shared fields that every later event carries, so it has to run before
 * any event is built. Ending a session leaves those fields in place.
 */
#include "platform/services/analytics/GameAnalyticsClient.h"

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/EventIds.h"
#include "platform/services/analytics/GameAnalyticsSender.h"
#include "platform/services/analytics/Outbox.h"

namespace engine::services {
namespace {

// The collector takes up to 1 MB of compressed body; staying under half of it uncompressed
// leaves room for anything.
constexpr std::size_t kMaxBatchBytes = 512 * 1024;
constexpr std::size_t kMaxBatchEvents = 500;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A null result means storing without sending, which is what IsConfigured() reports. The device
// passed in must be the checked one, since its platform and version go into the endpoint.
std::unique_ptr<DeliveryWorker> StartWorker(Outbox& outbox, const GameAnalyticsConfig& config,
                                            const GameAnalyticsDevice& device,
                                            DeliveryStatus& status) {
    if (config.gameKey.empty() || config.secretKey.empty()) {
        Log::Info("GameAnalytics: no keys configured; events are stored and not sent");
        status.SetLastResult(DeliveryResult::NotConfigured);
        return nullptr;
    }
    if (!IsAcceptableServiceUrl(config.baseUrl)) {
        Log::Error(
            "GameAnalytics: the service address is not https; events are stored and not "
            "sent");
        status.SetLastResult(DeliveryResult::NotConfigured);
        return nullptr;
    }
    GameAnalyticsEndpoint endpoint{config.baseUrl,  config.gameKey,   config.secretKey,
                                   device.platform, device.osVersion, config.delivery.http};
    return std::make_unique<DeliveryWorker>(
        outbox, "GameAnalytics",
        std::vector<DeliveryRoute>{
            {std::string(GameAnalyticsClient::kService), kMaxBatchEvents, kMaxBatchBytes}},
        std::make_unique<GameAnalyticsSender>(std::move(endpoint)), config.delivery, status);
}

}  // namespace

// config.device is moved from here, so the rest of the code uses device_. A session number below 1
// is raised to 1.
GameAnalyticsClient::GameAnalyticsClient(Outbox& outbox, GameAnalyticsConfig config)
    : outbox_(outbox),
      device_(CheckedDevice(std::move(config.device))),
      sessionNum_(std::max(config.sessionNum, 1)) {
    // The session begins before the worker starts, so its first event is stored whether or not
    // there is anything to send it with.
    BeginSession();
    worker_ = StartWorker(outbox_, config, device_, status_);
}

GameAnalyticsClient::~GameAnalyticsClient() = default;

void GameAnalyticsClient::EndSession() {
    if (!sessionRunning_) {
        return;
    }
    sessionRunning_ = false;
    // The steady clock keeps the length right when the system time is changed during a session.
    const auto length = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - sessionStart_);
    std::string uuid = NewEventId();
    // The payload needs the id, so it is built in a statement of its own before the id is moved
    // into Store().
    std::optional<std::string> payload = SessionEndEvent(uuid, sharedFields_, length.count());
    Store(std::move(uuid), std::move(payload), "session end", {});
}

// The number goes up before BeginSession(), which writes it into the shared fields. The
// constructor calls BeginSession() directly, so the first session keeps the configured number.
void GameAnalyticsClient::StartSession() {
    if (sessionRunning_) {
        return;
    }
    ++sessionNum_;
    BeginSession();
}

// The new session id must exist before SharedFields() runs, and the shared fields before
// UserEvent(). The error count and its log flag start afresh, giving each session its full
// allowance.
void GameAnalyticsClient::BeginSession() {
    sessionId_ = NewEventId();
    sharedFields_ = SharedFields(device_, sessionId_, sessionNum_);
    sessionStart_ = std::chrono::steady_clock::now();
    sessionRunning_ = true;
    errorEventsThisSession_ = 0;
    errorLimitReported_ = false;
    std::string uuid = NewEventId();
    std::optional<std::string> payload = UserEvent(uuid, sharedFields_);
    Store(std::move(uuid), std::move(payload), "session start", {});
}

bool GameAnalyticsClient::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
    std::string refusal;
    std::string uuid = NewEventId();
    std::optional<std::string> payload = DesignEvent(uuid, sharedFields_, eventId, value, refusal);
    return Store(std::move(uuid), std::move(payload), "design event", refusal);
}

bool GameAnalyticsClient::AddProgressionEvent(
    ProgressionStatus status, std::string_view progression01, std::string_view progression02,
    std::string_view progression03, std::optional<int> score, std::optional<int> attemptNum) {
    std::string refusal;
    std::string uuid = NewEventId();
    std::optional<std::string> payload =
        ProgressionEvent(uuid, sharedFields_, status, progression01, progression02, progression03,
                         score, attemptNum, refusal);
    return Store(std::move(uuid), std::move(payload), "progression event", refusal);
}

bool GameAnalyticsClient::AddErrorEvent(ErrorSeverity severity, std::string_view message) {
    // Tested before any text is built, so an error raised every frame costs little once the limit
    // is reached. With a limit of 3, the fourth event is refused with a log line, and the fifth is
    // refused and counted silently. A limit of 0 refuses the first one.
    if (errorEventsThisSession_ >= maxErrorEvents_) {
        if (!errorLimitReported_) {
            Log::Warning("GameAnalytics: " + std::to_string(maxErrorEvents_) +
                         " error events this session; the session's further ones are not kept");
            errorLimitReported_ = true;
        }
        status_.AddRefused();
        return false;
    }
    std::string refusal;
    std::string uuid = NewEventId();
    std::optional<std::string> payload =
        ErrorEvent(uuid, sharedFields_, severity, message, refusal);
    // Only an event that could be built uses up the allowance; a refused message does not.
    if (payload) {
        ++errorEventsThisSession_;
    }
    return Store(std::move(uuid), std::move(payload), "error event", refusal);
}

// A missing payload is how the builders report a refusal, and the reason goes into the log line.
// True means that the event was handed to the outbox, not that it was delivered.
bool GameAnalyticsClient::Store(std::string eventUuid, std::optional<std::string> payload,
                                std::string_view what, const std::string& refusal) {
    if (!payload) {
        status_.AddRefused();
        Log::Warning("GameAnalytics: refused a " + std::string(what) + ": " + refusal);
        return false;
    }
    outbox_.Add(kService, std::move(eventUuid), std::move(*payload), NowMs());
    status_.AddStored();
    return true;
}

}  // namespace engine::services

/*
 * Turns the hub's calls into events of a GameAnalytics and an AppsFlyer client that share one
 * outbox. GameAnalyticsInitialize and AppsFlyerStart open that outbox on demand and make their
 * client; until then the event calls have no effect, so they must come first. Ids and the session
 * number are read from the key-value store and written back when there is one. Pump compares the
 * pause flag with the last one to end or start sessions, then writes the outbox and polls
 * AppsFlyer.
 */
#include "analytics/ServiceAnalyticsClients.h"

#include <chrono>
#include <random>

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/EventIds.h"

namespace BrimoSDKSlim {
namespace {

using engine::services::ErrorSeverity;
using engine::services::ProgressionStatus;

constexpr std::string_view kUserIdKey = "AnalyticsUserId";
constexpr std::string_view kSessionNumKey = "AnalyticsSessionNum";
constexpr std::string_view kAppsFlyerIdKey = "AnalyticsAppsFlyerId";

// AppsFlyer's own form: the install time in milliseconds, a dash, a random number.
std::string NewAppsFlyerId() {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Both bounds are inclusive and 19 digits long, so the random part has a fixed length and no
    // leading zero. The upper one is beyond a signed 64-bit integer, hence the unsigned type.
    std::uniform_int_distribution<std::uint64_t> digits(1000000000000000000ULL,
                                                        9999999999999999999ULL);
    std::random_device device;
    std::mt19937_64 random(device());
    return std::to_string(now) + "-" + std::to_string(digits(random));
}

// The saved id, or a new one that is saved at once.
std::string KeptId(engine::services::KeyValueStore* saves, std::string_view key,
                   const std::function<std::string()>& make) {
    if (saves != nullptr) {
        // An empty saved text counts as missing and is replaced by a new id.
        if (std::optional<std::string> kept = saves->GetString(key); kept && !kept->empty()) {
            return *kept;
        }
    }
    std::string id = make();
    if (saves != nullptr) {
        saves->SetString(key, id);
    }
    return id;
}

ProgressionStatus ToService(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return ProgressionStatus::Start;
        case GAProgressionStatus::Fail:
            return ProgressionStatus::Fail;
        case GAProgressionStatus::Complete:
            break;
    }
    // Complete gets here through its break, and so would a value outside the enum, which keeps the
    // function from ending without a return.
    return ProgressionStatus::Complete;
}

// Asserts rank with plain errors and only exceptions are critical; an unexpected value ends as
// Info.
ErrorSeverity ToService(GALogKind kind) {
    switch (kind) {
        case GALogKind::Exception:
            return ErrorSeverity::Critical;
        case GALogKind::Error:
        case GALogKind::Assert:
            return ErrorSeverity::Error;
        case GALogKind::Warning:
            return ErrorSeverity::Warning;
        case GALogKind::Log:
            break;
    }
    return ErrorSeverity::Info;
}

}  // namespace

ServiceAnalyticsClients::ServiceAnalyticsClients(
    ServiceAnalyticsSettings settings,
    std::function<void(engine::services::AppsFlyerClient*)> onAppsFlyerStarted)
    : settings_(std::move(settings)), onAppsFlyerStarted_(std::move(onAppsFlyerStarted)) {
}

ServiceAnalyticsClients::~ServiceAnalyticsClients() = default;

// Opening is tried once. If it fails for GameAnalyticsInitialize, outboxUnavailable_ makes a later
// AppsFlyerStart get null without another attempt, and neither client is made.
engine::services::Outbox* ServiceAnalyticsClients::OpenOutbox() {
    if (!outbox_ && !outboxUnavailable_) {
        outbox_ = engine::services::Outbox::Open(settings_.dataFolder, settings_.outbox);
        outboxUnavailable_ = !outbox_;
    }
    return outbox_.get();
}

void ServiceAnalyticsClients::GameAnalyticsInitialize() {
    engine::services::Outbox* outbox = OpenOutbox();
    // A repeated call stops here, before it could raise the session number a second time.
    if (gameAnalytics_ || outbox == nullptr) {
        return;
    }
    engine::services::GameAnalyticsConfig config = settings_.gameAnalytics;
    engine::services::KeyValueStore* saves = settings_.saves;
    config.device.userId = KeptId(saves, kUserIdKey, [] { return engine::services::NewEventId(); });
    // The first launch finds nothing saved and takes 0 + 1 = 1, the next one 2. Without a store
    // each run begins at 1.
    config.sessionNum = (saves != nullptr ? saves->GetInt(kSessionNumKey, 0) : 0) + 1;
    if (saves != nullptr) {
        saves->SetInt(kSessionNumKey, config.sessionNum);
    }
    gameAnalytics_ = std::make_unique<engine::services::GameAnalyticsClient>(*outbox, config);
}

// A limit set before GameAnalyticsInitialize is dropped, not remembered for the client.
void ServiceAnalyticsClients::GameAnalyticsSetMaxErrorCount(int count) {
    if (gameAnalytics_) {
        gameAnalytics_->SetMaxErrorEventsPerSession(count);
    }
}

int ServiceAnalyticsClients::GameAnalyticsMaxErrorCount() const {
    return gameAnalytics_ ? gameAnalytics_->MaxErrorEventsPerSession() : 0;
}

void ServiceAnalyticsClients::GameAnalyticsDesignEvent(std::string_view eventId,
                                                       std::optional<float> value) {
    if (gameAnalytics_) {
        // A missing value stays missing instead of turning into 0. Widening keeps the float's
        // rounding: 0.1f arrives as about 0.100000001.
        gameAnalytics_->AddDesignEvent(
            eventId, value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt);
    }
}

void ServiceAnalyticsClients::GameAnalyticsProgressionEvent(GAProgressionStatus status,
                                                            std::string_view progression01) {
    if (gameAnalytics_) {
        gameAnalytics_->AddProgressionEvent(ToService(status), progression01);
    }
}

void ServiceAnalyticsClients::GameAnalyticsLogEntry(std::string_view message,
                                                    std::string_view stackTrace, GALogKind kind) {
    if (gameAnalytics_) {
        std::string text(message);
        // The line break is added only together with a trace, so a message without one is sent
        // unchanged.
        if (!stackTrace.empty()) {
            text.append("\n").append(stackTrace);
        }
        gameAnalytics_->AddErrorEvent(ToService(kind), text);
    }
}

// The server-to-server API has no debug mode.
void ServiceAnalyticsClients::AppsFlyerSetDebug(bool /*on*/) {
}

// The server-to-server API gives no conversion data, so the receiver is never called; the hub's
// callbacks stay for a client that has it.
void ServiceAnalyticsClients::AppsFlyerInit(std::string_view devKey, std::string_view appId,
                                            IAppsFlyerConversionData* /*receiver*/) {
    // This writes into the stored settings, which AppsFlyerStart copies, so it has to run before
    // the start; a running client does not see later changes. Once filled, a key or id is not
    // replaced by a second call.
    engine::services::AppsFlyerConfig& config = settings_.appsFlyer;
    if (config.devKey.empty()) {
        config.devKey = devKey;
    }
    if (config.identity.appId.empty()) {
        config.identity.appId = appId;
    }
}

void ServiceAnalyticsClients::AppsFlyerStart() {
    engine::services::Outbox* outbox = OpenOutbox();
    // Returning early on a repeated start also keeps the listener from being told twice.
    if (appsFlyer_ || outbox == nullptr) {
        return;
    }
    engine::services::AppsFlyerConfig config = settings_.appsFlyer;
    config.identity.appsFlyerId = KeptId(settings_.saves, kAppsFlyerIdKey, NewAppsFlyerId);
    appsFlyer_ = std::make_unique<engine::services::AppsFlyerClient>(*outbox, std::move(config));
    // Called after appsFlyer_ is set; the pointer it gets stays owned here. Calling an empty
    // std::function would throw, hence the test.
    if (onAppsFlyerStarted_) {
        onAppsFlyerStarted_(appsFlyer_.get());
    }
}

void ServiceAnalyticsClients::AppsFlyerSendEvent(std::string_view eventName,
                                                 const AppsFlyerEventValues& values) {
    if (appsFlyer_) {
        appsFlyer_->LogEvent(eventName, values);
    }
}

void ServiceAnalyticsClients::AppsFlyerLog(std::string_view tag, std::string_view text) {
    engine::Log::Info("AppsFlyer " + std::string(tag) + ": " + std::string(text));
}

// Session work happens only on the frames where the flag changes: for false, true, true, false the
// second call ends the session and the fourth starts the next one.
void ServiceAnalyticsClients::Pump(bool applicationPaused) {
    const bool wentAway = applicationPaused && !paused_;
    const bool cameBack = !applicationPaused && paused_;
    paused_ = applicationPaused;
    // Comes before the outbox is written below, so that whatever ending the session adds is
    // covered by the same Flush.
    if (gameAnalytics_ && wentAway) {
        gameAnalytics_->EndSession();
    }
    if (gameAnalytics_ && cameBack) {
        gameAnalytics_->StartSession();
        if (settings_.saves != nullptr) {
            // The next launch counts on from this number: with 6 saved here,
            // GameAnalyticsInitialize takes 7.
            settings_.saves->SetInt(kSessionNumKey, gameAnalytics_->SessionNum());
        }
    }
    if (outbox_) {
        // The game may be killed in the background without another frame.
        if (wentAway) {
            outbox_->Flush();
        } else {
            // Also taken on frames that stay paused; only the first paused frame flushes.
            outbox_->Commit();
        }
    }
    if (appsFlyer_) {
        appsFlyer_->Poll();
    }
}

// Parts that do not exist yet leave their defaults: a closed outbox, 0 waiting and None as the
// result.
AnalyticsStatus ServiceAnalyticsClients::Status() const {
    AnalyticsStatus status;
    if (outbox_) {
        status.outboxOpen = true;
        status.waiting = outbox_->Stats().stored;
    }
    if (gameAnalytics_) {
        status.gameAnalytics = gameAnalytics_->Counters().lastResult;
    }
    if (appsFlyer_) {
        status.appsFlyer = appsFlyer_->Counters().lastResult;
    }
    return status;
}

}  // namespace BrimoSDKSlim

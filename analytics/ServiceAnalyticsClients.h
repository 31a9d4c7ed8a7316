#pragma once

// The hub's clients for the real services: GameAnalytics and AppsFlyer over the outbox in the
// data folder. Nothing is made before the hub asks: the outbox file and each client come into
// being with the hub's first call for them (after the player's consent), so a launch that never
// gets consent stores and sends nothing.
//
// Keys, app ids and addresses come from the build's settings. A dev key or app id in the
// configuration wins over the one the hub passes, which the scenes leave empty.
//
// The app owns it, provides it in the engine's outside services and pumps it once a frame.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "analytics/AnalyticsClients.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/analytics/AppsFlyerClient.h"
#include "platform/services/analytics/GameAnalyticsClient.h"
#include "platform/services/analytics/Outbox.h"

namespace BrimoSDKSlim {

struct ServiceAnalyticsSettings {
    std::filesystem::path dataFolder;
    // Where the player's analytics ids and session count are kept; null keeps them for this run.
    engine::services::KeyValueStore* saves = nullptr;
    engine::services::OutboxOptions outbox;
    // The device ids and the session number are filled in from the saves when the client is made.
    engine::services::GameAnalyticsConfig gameAnalytics;
    engine::services::AppsFlyerConfig appsFlyer;
};

// What the debug overlay shows.
struct AnalyticsStatus {
    bool outboxOpen = false;
    std::uint64_t waiting = 0;  // Events in the outbox after its last write.
    engine::services::DeliveryResult gameAnalytics = engine::services::DeliveryResult::None;
    engine::services::DeliveryResult appsFlyer = engine::services::DeliveryResult::None;
};

class ServiceAnalyticsClients final : public AnalyticsClients {
public:
    // onAppsFlyerStarted hears of the AppsFlyer client once it runs, for the code that uses it
    // directly (the cross-promotion attribution). Whoever it tells must be gone (the engine
    // destroyed) before these clients are.
    ServiceAnalyticsClients(
        ServiceAnalyticsSettings settings,
        std::function<void(engine::services::AppsFlyerClient*)> onAppsFlyerStarted);
    // Stores what was handed in; stored events wait for the next launch.
    ~ServiceAnalyticsClients() override;
    ServiceAnalyticsClients(const ServiceAnalyticsClients&) = delete;
    ServiceAnalyticsClients& operator=(const ServiceAnalyticsClients&) = delete;

    void GameAnalyticsInitialize() override;
    void GameAnalyticsSetMaxErrorCount(int count) override;
    int GameAnalyticsMaxErrorCount() const override;
    void GameAnalyticsDesignEvent(std::string_view eventId, std::optional<float> value) override;
    void GameAnalyticsProgressionEvent(GAProgressionStatus status,
                                       std::string_view progression01) override;
    void GameAnalyticsLogEntry(std::string_view message, std::string_view stackTrace,
                               GALogKind kind) override;

    void AppsFlyerSetDebug(bool on) override;
    void AppsFlyerInit(std::string_view devKey, std::string_view appId,
                       IAppsFlyerConversionData* receiver) override;
    void AppsFlyerStart() override;
    void AppsFlyerSendEvent(std::string_view eventName,
                            const AppsFlyerEventValues& values) override;
    void AppsFlyerLog(std::string_view tag, std::string_view text) override;

    // Once a frame: stores the frame's events and hands out the store links of clicks. Going to
    // the background ends the GameAnalytics session and waits until everything is stored;
    // coming back starts the next session.
    void Pump(bool applicationPaused);

    AnalyticsStatus Status() const;
    engine::services::GameAnalyticsClient* gameAnalytics() { return gameAnalytics_.get(); }
    engine::services::AppsFlyerClient* appsFlyer() { return appsFlyer_.get(); }

private:
    engine::services::Outbox* OpenOutbox();

    ServiceAnalyticsSettings settings_;
    std::function<void(engine::services::AppsFlyerClient*)> onAppsFlyerStarted_;
    bool outboxUnavailable_ = false;
    bool paused_ = false;

    // The outbox first, so that it goes after the clients that use it.
    std::unique_ptr<engine::services::Outbox> outbox_;
    std::unique_ptr<engine::services::GameAnalyticsClient> gameAnalytics_;
    std::unique_ptr<engine::services::AppsFlyerClient> appsFlyer_;
};

}  // namespace BrimoSDKSlim

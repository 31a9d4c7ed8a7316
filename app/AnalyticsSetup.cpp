/*
 * Builds the analytics settings and hands the clients to the engine. AnalyticsSettings begins with
 * the default configuration and overwrites only what the build settings, or the environment for
 * the secret key, supply. ProvideAnalytics makes the clients from the result, provides the same
 * object under its interface and its concrete type, and adds a pump that passes on the engine's
 * pause state. The engine gets plain pointers; the returned unique_ptr is the owner.
 */
#include "app/AnalyticsSetup.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "app/ParseNumber.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"

namespace {

// The setting when the build has it; the client's default otherwise.
void Read(const engine::services::BuildSettings& settings, std::string_view key,
          std::string& value) {
    if (settings.Has(key)) {
        value = settings.GetString(key);
    }
}

void ReadMilliseconds(const engine::services::BuildSettings& settings, std::string_view key,
                      std::chrono::milliseconds& value) {
    if (!settings.Has(key)) {
        return;
    }
    const std::optional<long long> milliseconds = ParseNumber<long long>(settings.GetString(key));
    // Zero is accepted; "-5" or a text that is no number is logged and leaves the value as it was.
    if (!milliseconds || *milliseconds < 0) {
        engine::Log::Error("Setting " + std::string(key) +
                           " is not a number of milliseconds; the default stays");
        return;
    }
    value = std::chrono::milliseconds(*milliseconds);
}

}  // namespace

BrimoSDKSlim::ServiceAnalyticsSettings AnalyticsSettings(
    const engine::services::BuildSettings& settings, const std::filesystem::path& dataFolder,
    engine::services::KeyValueStore* saves) {
    BrimoSDKSlim::ServiceAnalyticsSettings result;
    result.dataFolder = dataFolder;
    result.saves = saves;

    engine::services::GameAnalyticsConfig& gameAnalytics = result.gameAnalytics;
    Read(settings, "analytics.gameAnalytics.gameKey", gameAnalytics.gameKey);
    Read(settings, "analytics.gameAnalytics.secretKey", gameAnalytics.secretKey);
    // Has to follow the read of the configured key, because the later write wins. The null test
    // must precede the look at the first character.
    if (const char* secret = std::getenv(kGameAnalyticsSecretVariable);
        secret != nullptr && *secret != '\0') {
        gameAnalytics.secretKey = secret;
    }
    Read(settings, "analytics.gameAnalytics.url", gameAnalytics.baseUrl);
    Read(settings, "analytics.gameAnalytics.platform", gameAnalytics.device.platform);
    Read(settings, "analytics.gameAnalytics.osVersion", gameAnalytics.device.osVersion);
    Read(settings, "analytics.build", gameAnalytics.device.build);

    engine::services::AppsFlyerConfig& appsFlyer = result.appsFlyer;
    Read(settings, "analytics.appsFlyer.devKey", appsFlyer.devKey);
    Read(settings, "analytics.appsFlyer.appId", appsFlyer.identity.appId);
    Read(settings, "analytics.appsFlyer.eventsUrl", appsFlyer.eventsBaseUrl);
    Read(settings, "analytics.appsFlyer.clickUrl", appsFlyer.clickBaseUrl);
    Read(settings, "analytics.appsFlyer.impressionUrl", appsFlyer.impressionBaseUrl);

    // Both services take their interval from the same key, so a bad value is logged once for each.
    for (engine::services::DeliveryOptions* delivery :
         {&gameAnalytics.delivery, &appsFlyer.delivery}) {
        ReadMilliseconds(settings, "analytics.sendIntervalMs", delivery->sendInterval);
    }
    return result;
}

std::unique_ptr<BrimoSDKSlim::ServiceAnalyticsClients> ProvideAnalytics(
    engine::Engine& engine, BrimoSDKSlim::ServiceAnalyticsSettings settings) {
    engine::OutsideServices& services = engine.System<engine::OutsideServices>();
    // The callback runs later, from AppsFlyerStart, when this function has long returned; it holds
    // a reference to the engine's services, which must still exist then.
    auto clients = std::make_unique<BrimoSDKSlim::ServiceAnalyticsClients>(
        std::move(settings), [&services](engine::services::AppsFlyerClient* appsFlyer) {
            services.Provide<engine::services::AppsFlyerClient>(appsFlyer);
        });
    services.Provide<BrimoSDKSlim::AnalyticsClients>(clients.get());
    services.Provide<BrimoSDKSlim::ServiceAnalyticsClients>(clients.get());
    // Captures the plain pointer, since ownership goes to the caller; moving the unique_ptr does
    // not move the object it points to.
    services.AddPump("analytics", [&engine, pumped = clients.get()] {
        pumped->Pump(engine.applicationPaused());
    });
    return clients;
}

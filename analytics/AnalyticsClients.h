#pragma once

// The analytics hub's view of the service clients: the calls it makes on the GameAnalytics and
// AppsFlyer clients, and nothing more. The app provides the real ones (ServiceAnalyticsClients)
// in the engine's outside services; tests provide a recording one. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BrimoSDKSlim {

enum class GAProgressionStatus { Start, Fail, Complete };
// The kind of a log entry handed to GameAnalytics' error handler.
enum class GALogKind { Error, Assert, Warning, Log, Exception };

// Names and values of an AppsFlyer event, in the order they were added.
using AppsFlyerEventValues = std::vector<std::pair<std::string, std::string>>;

// What the AppsFlyer client reports about the install's attribution.
class IAppsFlyerConversionData {
public:
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;

protected:
    IAppsFlyerConversionData() = default;
    ~IAppsFlyerConversionData() = default;
};

class AnalyticsClients {
public:
    virtual ~AnalyticsClients() = default;

    virtual void GameAnalyticsInitialize() = 0;
    virtual void GameAnalyticsSetMaxErrorCount(int count) = 0;
    virtual int GameAnalyticsMaxErrorCount() const = 0;
    virtual void GameAnalyticsDesignEvent(std::string_view eventId, std::optional<float> value) = 0;
    virtual void GameAnalyticsProgressionEvent(GAProgressionStatus status,
                                               std::string_view progression01) = 0;
    virtual void GameAnalyticsLogEntry(std::string_view message, std::string_view stackTrace,
                                       GALogKind kind) = 0;

    virtual void AppsFlyerSetDebug(bool on) = 0;
    // The receiver must stay until the clients go or it is replaced by a later call.
    virtual void AppsFlyerInit(std::string_view devKey, std::string_view appId,
                               IAppsFlyerConversionData* receiver) = 0;
    virtual void AppsFlyerStart() = 0;
    virtual void AppsFlyerSendEvent(std::string_view eventName,
                                    const AppsFlyerEventValues& values) = 0;
    // The AppsFlyer client's own logger.
    virtual void AppsFlyerLog(std::string_view tag, std::string_view text) = 0;
};

}  // namespace BrimoSDKSlim

#pragma once

// The analytics hub: the one place through which the game reports to the analytics services.
// It starts GameAnalytics when its object is created and AppsFlyer at its first start, turns game
// happenings into the services' events and receives AppsFlyer's attribution callbacks. Its
// object stays inactive until the player has consented, so nothing is started, stored or sent
// before that.
//
// The service clients come from the engine's outside services (AnalyticsClients); without them
// (tests, tools) the hub keeps its flags as if they had started and sends nothing. Main thread
// only, except the three ad-shown operations, which the ad network may raise from its own
// thread: those calls are handed to the next frame.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/eAnalyticsServices.h"
#include "analytics/kv.h"
#include "gamekit/ExecutionOrder.h"
#include "gamekit/Singleton.h"
#include "platform/engine/core/Operations.h"
#include "sdk/EventLog.h"

namespace BrimoSDKSlim {

class AnalyticsManager;
class AnalyticsManagerBase;

// A text that may be absent (null), which differs from the empty text.
using OptionalText = std::optional<std::string_view>;
// A value of the hub's parameter maps.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, int>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// How the hub hears from code below it (sdk/, promo/) through EventLog.
class HubEventLog final : public EventLog {
public:
    explicit HubEventLog(AnalyticsManagerBase& hub) : hub_(hub) {}
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::int64_t value) override;

private:
    AnalyticsManagerBase& hub_;
};

class AnalyticsManagerBase : public Singleton<AnalyticsManager>, public IAppsFlyerConversionData {
public:
    static inline const ExecutionOrderAttribute executionOrder{
        eExecutionOrderBase::AnalyticsManager};

    static constexpr std::string_view k_AM_LevelStart = "level_start";
    static constexpr std::string_view k_AM_LevelFinish = "level_finish";
    static constexpr std::string_view k_AM_SkinUnlock = "skin_unlock";
    static constexpr std::string_view k_AM_iAPPurchased = "payment_succeed";
    static constexpr std::string_view k_AM_iAPWindow = "no_ads_window";
    static constexpr std::string_view k_AM_Store = "store";
    static constexpr std::string_view k_AM_SlotMachine = "slot_machine";
    static constexpr std::string_view k_AM_RateUs = "rate_us";
    static constexpr std::string_view k_AM_AdsWatched = "video_ads_watch";
    static constexpr std::string_view k_AF_AppLaunch = "app_launch";
    static constexpr std::string_view k_AF_LevelStart = "level_start";
    static constexpr std::string_view k_AF_LevelComplete = "level_complete";
    static constexpr std::string_view k_AF_LevelFail = "level_fail";
    static constexpr std::string_view k_AF_LevelCompleteAppsFlyerFormat = "af_level_{0}";
    static constexpr std::string_view k_AF_Purchase = "af_purchase";
    static constexpr std::string_view k_AF_AdRewardVideo = "ad_reward";
    static constexpr std::string_view k_AF_AdInterstitial = "ad_intersititial";
    static constexpr std::string_view k_AF_AdBanner = "ad_banner";
    static constexpr std::string_view k_AdRewardVideo = "ad_reward";
    static constexpr std::string_view k_AdInterstitial = "ad_intersititial";
    static constexpr std::string_view k_AdBanner = "ad_banner";
    static constexpr std::string_view k_AF_SpentCredits = "af_spent_credits";
    static constexpr std::string_view k_AdShow = "ad_show";
    static constexpr std::string_view k_Type = "Type";
    static constexpr std::string_view k_Placement = "Placement";
    static constexpr std::string_view k_Success = "Success";

    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAppsFlyer = false;
    bool SendAdsEventsAppsFlyer = false;
    bool SendiAPEventsAppsFlyer = false;
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    static inline std::vector<std::function<void()>> OnFirebaseInitializedEvent{[] {}};
    // The dev key is a credential: the scenes leave it empty and the clients take the configured
    // one (see ServiceAnalyticsClients).
    std::string ApsFlyerDevKey;
    std::string GooglePlayId;
    std::string AppStoreId;
    bool IsCurrentLevelZeroBased = true;
    bool statechanged = false;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    bool IsGoogleAnalyticsEnabled() const;
    bool IsFirebaseAnalyticsEnabled() const;
    bool IsGameAnalyticsEnabled() const;
    bool IsFacebookAnalyticsEnabled() const;
    bool IsAppsFlyerEnabled() const;
    bool IsAdsEnabled() const;
    // "LevelNumber", 1 when never stored.
    int CurrentLevel() const;

    bool IsGameAnalyticsInitialized() const { return m_IsGameAnalyticsInitialized; }
    bool IsAppsFlyerInitialized() const { return m_IsAppsFlyerInitialized; }
    const AnalyticsParameters& AppMetricaParams() const { return m_AppMetricaParams; }

    // The first start's step: AppsFlyer, then the delayed launch event unless Firebase is used.
    void OnAppLaunch();

    virtual void InitAppsFlyer();
    virtual void InitAnalyticServices();
    virtual void OnFirebaseRemotConfigUpdated(int i_UpdateResult);
    virtual void OnGameAnalyticsInitialized();
    virtual void OnFacebookAnalyticsInitialized();
    virtual void LogAppLaunchEvent();
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinued();
    virtual void LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars);
    virtual void LogRateUsEvent(const std::string& i_RateUsResult);
    virtual void LogOpenUrlEvent();
    virtual void LogEvent(OptionalText i_EventCategory, OptionalText i_EventAction,
                          OptionalText i_EventLabel, std::int64_t i_Value,
                          std::span<const BrimoSDKSlim::kv> i_FirebaseEventTypes = {});
    virtual void LogGameAnalyticsEvent(OptionalText i_EventCategory, OptionalText i_EventAction,
                                       OptionalText i_EventLabel, float i_Value,
                                       std::span<const BrimoSDKSlim::kv> i_FirebaseEventTypes = {});
    virtual void LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                const std::string& i_StackTrace);
    virtual void LogAppMetricaEvent(
        const std::string& i_EventName,
        std::span<const std::pair<std::string, AnalyticsValue>> i_Parameters);
    virtual void LogBannerShownSuccess(const std::string& i_PlacementName);
    virtual void LogInterstitialShownSuccess(const std::string& i_PlacementName);
    virtual void LogRewardVideoShownSuccess(const std::string& i_PlacementName);
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void LogAppsFlyerEvent(const std::string& i_EventName,
                           const AppsFlyerEventValues& i_EventValue);

    BrimoSDKSlim::kv kv(const std::string& i_Key, const std::string& i_Value);
    // Only a real bool: a text literal must not become "True".
    template <std::same_as<bool> B>
    BrimoSDKSlim::kv kv(const std::string& i_Key, B i_Value) {
        return kv(i_Key, std::string(i_Value ? "True" : "False"));
    }
    BrimoSDKSlim::kv kv(const std::string& i_Key, int i_Value);
    BrimoSDKSlim::kv kv(const std::string& i_Key, float i_Value);

    void setFbParametersList(AnalyticsParameters& i_ParametersDic,
                             std::span<const BrimoSDKSlim::kv> i_KeyValueEvents);
    void InitAppMetricaParamsDic();
    std::string GetFacebookAppIds();
    void StateChange();

    void InitFirebase();
    void LogScreen(const std::string& i_ScreenName);
    void LogLevelProgress(std::span<const BrimoSDKSlim::kv> i_Parameters);
    void LogOpenFromNotification(const std::string& i_Name);
    void LogEventCritical(const std::string& i_EventAction, const std::string& i_EventLabel,
                          std::int64_t i_Value);
    void SetProperty(const std::string& i_Key, const std::string& i_Value);

    void OnApplicationPause(bool i_PauseStatus) override;
    void Update() override;

protected:
    void OnCreatedEvent() override;
    void Start() override;
    void OnDestroy() override;

    // What the ad network's thread asked for, run on the next frame.
    void RunOnMainThread(std::function<void()> work);

private:
    void logAppLaunchEventDelayed();
    void OnFirebaseInitialized();
    void LogAdShown(const std::string& i_PlacementName, std::string_view kind,
                    std::string_view action, std::string_view success, bool directDesignEvent,
                    std::string_view appsFlyerEvent, bool secondMapHasType);
    AnalyticsClients* Clients() const;

    bool m_IsGameAnalyticsInitialized = false;
    bool m_IsFirebaseInitialized = false;
    bool m_IsFacebookAnalyticsInitialized = false;
    bool m_IsAppsFlyerInitialized = false;
    AnalyticsParameters m_AppMetricaParams;
    AnalyticsParameters m_AnalyticsDictionary;
    std::map<std::string, std::string> m_FbPropertyDictionary;
    BrimoSDKSlim::kv m_DummyKV;
    std::string m_AppMetricaTupleLogs;

    HubEventLog eventLog_{*this};
    std::mutex handedOverMutex_;
    std::vector<std::function<void()>> handedOver_;
    std::atomic<bool> anyHandedOver_{false};
};

}  // namespace BrimoSDKSlim

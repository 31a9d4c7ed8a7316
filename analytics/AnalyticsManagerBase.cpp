/*
 * Turns game happenings into GameAnalytics and AppsFlyer events. Creation registers the hub with
 * EventLog and starts GameAnalytics, and Start then starts AppsFlyer; the flags raised in those
 * steps later decide whether an event passes or is dropped. Events go through LogEvent and
 * LogGameAnalyticsEvent, which join category, action and label into one id, while progression,
 * exception and AppsFlyer events have their own paths to the clients. An ad-shown call from a
 * foreign thread is queued under a mutex, and Update runs it on a later frame.
 */
#include "analytics/AnalyticsManagerBase.h"

#include <cstdio>

#include "analytics/AnalyticsManager.h"
#include "analytics/BrimoAnalyticsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

constexpr int kMaxErrorReports = 100;
constexpr int kErrorReportsPerException = 5;
constexpr double kAppLaunchEventDelay = 2.0;
constexpr std::string_view kIronSource = "ironSource";

// category[:action[:label]]: an absent action ends the id; an absent label drops only itself.
std::string DesignEventId(OptionalText category, OptionalText action, OptionalText label) {
    // An absent category counts as empty text. For example "ad_show", "banner", "true" gives
    // "ad_show:banner:true", and "RateUs" with no action gives just "RateUs", even when a label is
    // present.
    std::string id(category.value_or(std::string_view()));
    if (!action) {
        return id;
    }
    // A present but empty action still adds its colon, so "RateUs" with an empty action gives
    // "RateUs:".
    id.append(":").append(*action);
    if (label) {
        id.append(":").append(*label);
    }
    return id;
}

// Ids are built for the ad network's thread too, so no call touches the engine.
bool OnMainThread() {
    // A thread without a current engine counts as foreign, and its work must go through
    // RunOnMainThread.
    return engine::Engine::Current() != nullptr;
}

}  // namespace

void HubEventLog::LogEvent(std::string_view category, std::string_view action,
                           std::string_view label, std::int64_t value) {
    // The plain views become present texts, so an id built from them has three parts even when
    // some are empty.
    hub_.LogEvent(category, action, label, value);
}

void AnalyticsManagerBase::Operations(engine::OperationTable& table) {
    // logAppLaunchEventDelayed passes this same name to Invoke, so the two texts must change
    // together.
    table.Add("LogAppLaunchEvent", &AnalyticsManagerBase::LogAppLaunchEvent);
    table.Add("LevelCompleted", &AnalyticsManagerBase::LevelCompleted);
    table.Add("LogOpenUrlEvent", &AnalyticsManagerBase::LogOpenUrlEvent);
    table.Add("StateChange", &AnalyticsManagerBase::StateChange);
    // The ad client's listener lists bind these in the scene, with the placement as argument.
    table.Add("LogBannerShownSuccess", &AnalyticsManagerBase::LogBannerShownSuccess);
    table.Add("LogInterstitialShownSuccess", &AnalyticsManagerBase::LogInterstitialShownSuccess);
    table.Add("LogRewardVideoShownSuccess", &AnalyticsManagerBase::LogRewardVideoShownSuccess);
}

void AnalyticsManagerBase::Fields(engine::FieldVisitor& v) {
    // Only settings are visited below the base's own fields; the started flags, statechanged and
    // the queue are run state and stay out.
    Singleton::Fields(v);
    v.Field("SendGameLaunchEvent", SendGameLaunchEvent);
    v.Field("SendGameLaunchEventAppsFlyer", SendGameLaunchEventAppsFlyer);
    v.Field("SendAdsEventsAppsFlyer", SendAdsEventsAppsFlyer);
    v.Field("SendiAPEventsAppsFlyer", SendiAPEventsAppsFlyer);
    v.Field("AnalyticsServices", AnalyticsServices);
    v.Field("ApsFlyerDevKey", ApsFlyerDevKey);
    v.Field("GooglePlayId", GooglePlayId);
    v.Field("AppStoreId", AppStoreId);
    v.Field("IsCurrentLevelZeroBased", IsCurrentLevelZeroBased);
}

bool AnalyticsManagerBase::IsGoogleAnalyticsEnabled() const {
    // These queries read the settings alone. Whether a service was started is kept apart, in the
    // m_Is...Initialized flags.
    return HasService(AnalyticsServices, eAnalyticsServices::GoogleAnalytics);
}
bool AnalyticsManagerBase::IsFirebaseAnalyticsEnabled() const {
    return HasService(AnalyticsServices, eAnalyticsServices::Firebase);
}
bool AnalyticsManagerBase::IsGameAnalyticsEnabled() const {
    return HasService(AnalyticsServices, eAnalyticsServices::GameAnalytics);
}
bool AnalyticsManagerBase::IsFacebookAnalyticsEnabled() const {
    return HasService(AnalyticsServices, eAnalyticsServices::Facebook);
}
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const {
    return HasService(AnalyticsServices, eAnalyticsServices::AppsFlyer);
}
bool AnalyticsManagerBase::IsAdsEnabled() const {
    return HasService(AnalyticsServices, eAnalyticsServices::EnableAds);
}

int AnalyticsManagerBase::CurrentLevel() const {
    return Prefs::Read(PrefKeys::LevelNumber);
}

void AnalyticsManagerBase::OnCreatedEvent() {
    Singleton::OnCreatedEvent();
    // EventLog is given the address of a member, so this needs its counterpart in OnDestroy before
    // the hub goes.
    EventLog::Register(&eventLog_);
    InitAnalyticServices();
}

void AnalyticsManagerBase::Start() {
    Singleton::Start();
    OnAppLaunch();
}

void AnalyticsManagerBase::OnDestroy() {
    // Withdrawn before the base tears down, so code below no longer reports to a hub that is going
    // away.
    EventLog::Withdraw(&eventLog_);
    Singleton::OnDestroy();
}

void AnalyticsManagerBase::OnAppLaunch() {
    InitAppsFlyer();
    // With Firebase on, nothing is scheduled here; the listener added in InitAnalyticServices
    // holds that call instead.
    if (!IsFirebaseAnalyticsEnabled()) {
        logAppLaunchEventDelayed();
    }
}

AnalyticsClients* AnalyticsManagerBase::Clients() const {
    // Looked up at each use and null when no clients were provided, so callers test the result
    // first.
    return engine().System<engine::OutsideServices>().Find<AnalyticsClients>();
}

void AnalyticsManagerBase::InitAnalyticServices() {
    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized) {
        // Raised before the clients are looked up, so a repeated call does not start the service
        // twice and a run without clients still counts as started.
        m_IsGameAnalyticsInitialized = true;
        if (AnalyticsClients* clients = Clients()) {
            clients->GameAnalyticsInitialize();
            // Sets the starting cap that LogGAException later raises step by step.
            clients->GameAnalyticsSetMaxErrorCount(kMaxErrorReports);
        }
        OnGameAnalyticsInitialized();
    }
    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized) {
        // The list outlives the hub: a handle reads null once the hub is gone.
        OnFirebaseInitializedEvent.emplace_back([self = engine::Ref<AnalyticsManagerBase>(this)] {
            if (AnalyticsManagerBase* hub = self.get()) {
                hub->logAppLaunchEventDelayed();
            }
        });
    }
}

void AnalyticsManagerBase::InitAppsFlyer() {
    const std::string& appId = GooglePlayId;  // AppStoreId on iOS, which this build is not.
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerSetDebug(false);
        // Passing this hub as the receiver brings the attribution results back through the four
        // onConversionData and onAppOpenAttribution callbacks.
        clients->AppsFlyerInit(ApsFlyerDevKey, appId, this);
        clients->AppsFlyerStart();
    }
    // Set outside the client check: without clients, LogAppsFlyerEvent passes its flag test and
    // then stops at the null pointer.
    m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::logAppLaunchEventDelayed() {
    Invoke("LogAppLaunchEvent", kAppLaunchEventDelay);
}

void AnalyticsManagerBase::OnFirebaseInitialized() {
    engine::Log::Info("Firebase-OnFirebaseInitialized() Setting Crashlytics");
    engine::Log::Info("Firebase-OnFirebaseInitialized() Invoking OnFirebaseInitializedEvent");
}

void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(int /*i_UpdateResult*/) {
}
void AnalyticsManagerBase::OnGameAnalyticsInitialized() {
}
void AnalyticsManagerBase::OnFacebookAnalyticsInitialized() {
}
// An empty hook: the delayed launch call ends here unless a derived hub overrides it.
void AnalyticsManagerBase::LogAppLaunchEvent() {
}
void AnalyticsManagerBase::LevelLoaded() {
}
void AnalyticsManagerBase::LevelStarted() {
}
void AnalyticsManagerBase::LevelFailed() {
}
void AnalyticsManagerBase::LevelContinued() {
}
// Drops the event here, but both LogRateUsEvent overloads call it, so an override receives their
// results.
void AnalyticsManagerBase::LogAppMetricaEvent(
    const std::string& /*i_EventName*/,
    std::span<const std::pair<std::string, AnalyticsValue>> /*i_Parameters*/) {
}
void AnalyticsManagerBase::InitFirebase() {
}
void AnalyticsManagerBase::LogScreen(const std::string& /*i_ScreenName*/) {
}
void AnalyticsManagerBase::LogLevelProgress(std::span<const BrimoSDKSlim::kv> /*i_Parameters*/) {
}
void AnalyticsManagerBase::LogOpenFromNotification(const std::string& /*i_Name*/) {
}
void AnalyticsManagerBase::LogEventCritical(const std::string& /*i_EventAction*/,
                                            const std::string& /*i_EventLabel*/,
                                            std::int64_t /*i_Value*/) {
}
void AnalyticsManagerBase::SetProperty(const std::string& /*i_Key*/,
                                       const std::string& /*i_Value*/) {
}

void AnalyticsManagerBase::LevelCompleted() {
    // Both events below carry the same padded text, so a stored level 7 is reported as "07" in
    // each.
    const std::string level = LevelEventNumber(CurrentLevel());
    LogEvent(Utils::GetFuncName("LevelCompleted"), "LevelId", level, 0);
    // The progression event bypasses LogEvent and needs its own test; the flag is raised only when
    // GameAnalytics is enabled, so it covers the setting too.
    if (m_IsGameAnalyticsInitialized) {
        if (AnalyticsClients* clients = Clients()) {
            clients->GameAnalyticsProgressionEvent(GAProgressionStatus::Complete, level);
        }
    }
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars) {
    // The design event names only the result, as "RateUs:<result>:None"; the star count travels in
    // the AppMetrica parameter alone.
    LogEvent("RateUs", i_RateUsResult, "None", 0, {});
    const std::pair<std::string, AnalyticsValue> result{"rate_result", i_NumberOfStars};
    // The span views this one local pair, so an override must copy anything it keeps after the
    // call.
    LogAppMetricaEvent(std::string(k_AM_RateUs), {&result, 1});
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult) {
    LogEvent("RateUs", i_RateUsResult, "None", 0, {});
    // Here rate_result holds the result text, where the other overload stores the number of stars.
    const std::pair<std::string, AnalyticsValue> result{"rate_result", i_RateUsResult};
    LogAppMetricaEvent(std::string(k_AM_RateUs), {&result, 1});
}

void AnalyticsManagerBase::LogOpenUrlEvent() {
    // "None" is literal text, not an absent part, so the id is "OpenUrlAppPage:None:None".
    LogEvent("OpenUrlAppPage", "None", "None", 0, {});
}

void AnalyticsManagerBase::OnApplicationPause(bool i_PauseStatus) {
    // Both directions are reported: true gives "OnApplicationPause:True:None" and false gives
    // "OnApplicationPause:False:None".
    LogEvent("OnApplicationPause", i_PauseStatus ? "True" : "False", "None", 0, {});
}

// Passes an event on only when GameAnalytics is both enabled and started, and holds back the
// launch category. An absent category does not equal that name, so it goes on.
void AnalyticsManagerBase::LogEvent(OptionalText i_EventCategory, OptionalText i_EventAction,
                                    OptionalText i_EventLabel, std::int64_t i_Value,
                                    std::span<const BrimoSDKSlim::kv> /*i_FirebaseEventTypes*/) {
    // This build never runs inside the authoring editor, the first of the gates.
    if (!IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized ||
        i_EventCategory == OptionalText("LogAppLaunchEvent")) {
        return;
    }
    // The Firebase parameters stop here. The value becomes a float, which holds whole numbers
    // exactly up to 16777216; larger ones may be rounded.
    LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel,
                          static_cast<float>(i_Value));
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(
    OptionalText i_EventCategory, OptionalText i_EventAction, OptionalText i_EventLabel,
    float i_Value, std::span<const BrimoSDKSlim::kv> /*i_FirebaseEventTypes*/) {
    // Tested again because this method is public and can be called without passing through
    // LogEvent.
    if (!IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized) {
        return;
    }
    if (AnalyticsClients* clients = Clients()) {
        clients->GameAnalyticsDesignEvent(
            DesignEventId(i_EventCategory, i_EventAction, i_EventLabel), i_Value);
    }
}

void AnalyticsManagerBase::LogGAException(const std::string& i_FuctionName,
                                          const std::string& i_ExMessage,
                                          const std::string& i_StackTrace) {
    if (!IsGameAnalyticsEnabled()) {
        return;
    }
    if (AnalyticsClients* clients = Clients()) {
        // Raises the cap before logging, so that exceptions do not use up the room for other
        // errors. If the client still reports the 100 set at start, the first exception makes it
        // 105 and the second 110.
        clients->GameAnalyticsSetMaxErrorCount(clients->GameAnalyticsMaxErrorCount() +
                                               kErrorReportsPerException);
        // The function name leads the message: "Load" with "bad index" gives "Load Error: bad
        // index".
        clients->GameAnalyticsLogEntry(i_FuctionName + " Error: " + i_ExMessage, i_StackTrace,
                                       GALogKind::Exception);
    }
}

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_PlacementName) {
    // Banners send no separate design event with the placement, but their general AppsFlyer event
    // has a type.
    LogAdShown(i_PlacementName, "banner", "banner", "true", false, k_AF_AdBanner, true);
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_PlacementName) {
    // Interstitials are the reverse of banners: a design event with the placement, and no type in
    // the general AppsFlyer event.
    LogAdShown(i_PlacementName, "interstitial", "interstitial", "true", true, k_AF_AdInterstitial,
               false);
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_PlacementName) {
    // The kind "reward" and the action "rewardVideo" differ, and the capital in "True" reaches the
    // id: "ad_show:rewardVideo:True".
    LogAdShown(i_PlacementName, "reward", "rewardVideo", "True", true, k_AF_AdRewardVideo, true);
}

void AnalyticsManagerBase::LogAdShown(const std::string& i_PlacementName, std::string_view kind,
                                      std::string_view action, std::string_view success,
                                      bool directDesignEvent, std::string_view appsFlyerEvent,
                                      bool secondMapHasType) {
    // Must come before anything else, since the code below uses the engine and the shared scratch
    // entry behind kv().
    if (!OnMainThread()) {
        // The placement is captured as a copy, but the other texts are only views. That works
        // because the three callers pass literals and static constants, which outlive the queue; a
        // temporary string would dangle.
        RunOnMainThread([this, i_PlacementName, kind, action, success, directDesignEvent,
                         appsFlyerEvent, secondMapHasType] {
            LogAdShown(i_PlacementName, kind, action, success, directDesignEvent, appsFlyerEvent,
                       secondMapHasType);
        });
        return;
    }
    const BrimoSDKSlim::kv parameters[] = {
        kv(std::string(k_Type), std::string(kind)),
        kv(std::string(k_Placement), i_PlacementName),
        kv(std::string(k_Success), std::string(success)),
    };
    // The label is the success text, so the placement is not part of this id.
    LogEvent(k_AdShow, action, success, 0, parameters);
    if (directDesignEvent) {
        if (AnalyticsClients* clients = Clients()) {
            // Adds the placement that the event above leaves out, for example
            // "ad_show:interstitial:Menu", and sends no value at all instead of 0.
            clients->GameAnalyticsDesignEvent(
                std::string(k_AdShow) + ":" + std::string(action) + ":" + i_PlacementName,
                std::nullopt);
        }
    }
    // Off by default, and it stops only the AppsFlyer part; the design events above have already
    // gone out.
    if (!SendAdsEventsAppsFlyer) {
        return;
    }
    // AppsFlyer gets two events: this one under the ad kind's own name, then a general "ad_show"
    // that also tells the success.
    LogAppsFlyerEvent(std::string(appsFlyerEvent),
                      {{"Network", std::string(kIronSource)}, {"Placement", i_PlacementName}});
    AppsFlyerEventValues shown{{"Network", std::string(kIronSource)}};
    // Added between network and placement because the values keep the order in which they were
    // added.
    if (secondMapHasType) {
        shown.emplace_back("Type", std::string(kind));
    }
    shown.emplace_back("Placement", i_PlacementName);
    shown.emplace_back("Success", "true");
    LogAppsFlyerEvent(std::string(k_AdShow), shown);
}

void AnalyticsManagerBase::LogAppsFlyerEvent(const std::string& i_EventName,
                                             const AppsFlyerEventValues& i_EventValue) {
    // Events that come before InitAppsFlyer has run are dropped, not kept for later.
    if (!m_IsAppsFlyerInitialized) {
        return;
    }
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerSendEvent(i_EventName, i_EventValue);
    }
}

// This and the next three callbacks only pass the text to the AppsFlyer client's logger; the hub
// stores nothing from it.
void AnalyticsManagerBase::onConversionDataSuccess(const std::string& conversionData) {
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerLog("didReceiveConversionData", conversionData);
    }
}

void AnalyticsManagerBase::onConversionDataFail(const std::string& error) {
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerLog("didReceiveConversionDataWithError", error);
    }
}

void AnalyticsManagerBase::onAppOpenAttribution(const std::string& attributionData) {
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerLog("onAppOpenAttribution", attributionData);
    }
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& error) {
    if (AnalyticsClients* clients = Clients()) {
        clients->AppsFlyerLog("onAppOpenAttributionFailure", error);
    }
}

// Fills the shared m_DummyKV and returns a copy, so earlier results survive the next call, as the
// parameter array in LogAdShown needs. Two threads must not call it at once.
BrimoSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, const std::string& i_Value) {
    m_DummyKV.key = i_Key;
    m_DummyKV.SetValueString(i_Value);
    return m_DummyKV;
}

BrimoSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, int i_Value) {
    m_DummyKV.key = i_Key;
    // An int is stored as the long kind, which setFbParametersList then reads from valueLong.
    m_DummyKV.SetValueLong(i_Value);
    return m_DummyKV;
}

BrimoSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, float i_Value) {
    m_DummyKV.key = i_Key;
    // Widening keeps the float's own rounding, so 0.1F is stored as about 0.100000001.
    m_DummyKV.SetValueDouble(static_cast<double>(i_Value));
    return m_DummyKV;
}

void AnalyticsManagerBase::setFbParametersList(AnalyticsParameters& i_ParametersDic,
                                               std::span<const BrimoSDKSlim::kv> i_KeyValueEvents) {
    for (const BrimoSDKSlim::kv& entry : i_KeyValueEvents) {
        // The first value for a key wins: if "level" is already 3, a later entry with 5 is
        // skipped.
        if (i_ParametersDic.contains(entry.key)) {
            continue;
        }
        // The kind flags are tried in this order, and an entry with none of them set adds nothing.
        if (entry.IsString) {
            i_ParametersDic.emplace(entry.key, entry.valueString);
        } else if (entry.IsLong) {
            i_ParametersDic.emplace(entry.key, entry.valueLong);
        } else if (entry.IsDouble) {
            i_ParametersDic.emplace(entry.key, entry.valueDouble);
        }
    }
}

void AnalyticsManagerBase::InitAppMetricaParamsDic() {
    // Cleared first because emplace would keep an old "level"; afterwards the map holds the
    // current level alone.
    m_AppMetricaParams.clear();
    m_AppMetricaParams.emplace("level", CurrentLevel());
}

std::string AnalyticsManagerBase::GetFacebookAppIds() {
    return {};
}

void AnalyticsManagerBase::StateChange() {
    statechanged = true;
}

void AnalyticsManagerBase::RunOnMainThread(std::function<void()> work) {
    // May be called from any thread, so the list is touched only under this lock.
    const std::lock_guard lock(handedOverMutex_);
    handedOver_.push_back(std::move(work));
    // Raised while the lock is held, as Update lowers it, so the flag and the list cannot disagree
    // once the lock is free.
    anyHandedOver_.store(true, std::memory_order_release);
}

void AnalyticsManagerBase::Update() {
    // Spares the lock on frames with nothing waiting. Work added just after this test is found on
    // the next frame.
    if (!anyHandedOver_.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(handedOverMutex_);
        // Takes the whole list at once and leaves an empty one for new work.
        due.swap(handedOver_);
        // Relaxed order is enough here because the mutex already orders this against
        // RunOnMainThread.
        anyHandedOver_.store(false, std::memory_order_relaxed);
    }
    // Runs in the order of arrival and outside the lock, so work may itself call RunOnMainThread
    // without a deadlock; what it adds waits for the next frame.
    for (const std::function<void()>& work : due) {
        work();
    }
}

}  // namespace BrimoSDKSlim

/*
 * Loads, shows and replaces the ads of each format and reports their events. Awake finds the
 * network and builds the Shared block, Initialize starts the network once consent is stored, and
 * InitCompleteStep then requests the first ads and opens the facade. Ad events arrive in listeners
 * that hold Shared, never the component: they raise the public event lists at once and queue steps
 * that touch the component on the main loop. Banner, interstitial and rewarded ads belong to the
 * component, while app open and rewarded interstitial ads sit in Shared's slots under its mutex.
 */
#include "ads/GoogleAdMobController.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <sstream>
#include <utility>

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/ui/Text.h"

namespace {

using engine::services::AdError;
using engine::services::AdEvents;
using engine::services::FullScreenAd;
using engine::services::MediationNetwork;

constexpr std::string_view kTestDeviceSetting = "ads.testDeviceHash";
constexpr std::string_view kRewardedInterstitialSampleSetting =
    "ads.sampleRewardedInterstitialUnit";
constexpr std::string_view kProductNameSetting = "app.productName";
constexpr std::size_t kDeviceHashLength = 32;
// The share of the gap to the newest frame time that the average closes each frame.
constexpr float kFpsSmoothing = 0.1F;

// Accepts exactly 32 characters out of 0-9 and A-F; a lower-case hash is refused.
bool IsDeviceHash(const std::string& text) {
    if (text.size() != kDeviceHashLength) {
        return false;
    }
    for (const char c : text) {
        // The cast matters: isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) {
            return false;
        }
    }
    return true;
}

// A double as it prints by default: 1 as "1", 2.5 as "2.5".
std::string DefaultText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The ad a listener belongs to, known once it is made.
using AdCell = std::atomic<const engine::services::FullScreenAd*>;

// Leaves the pointer null, so a second call does nothing. Never call it with Shared's mutex held,
// because Destroy waits for the ad's listener and that listener may be waiting for the mutex.
template <class Ad>
void DestroyAd(std::unique_ptr<Ad>& ad) {
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
}

}  // namespace

// What the network's listeners hold: it outlives the component, whose steps it queues only
// while the component exists. The mutex guards the fields the network's thread changes; no ad
// is ever destroyed while it is held, since destroying waits for that ad's listener.
struct GoogleAdMobController::Shared {
    engine::services::MainLoopDispatcher* mainLoop = nullptr;
    std::weak_ptr<const void> alive;
    GoogleAdMobController* owner = nullptr;  // Used on the main loop only, while alive.

    // Copies of the component's raisers; each keeps its list's state alive, so a late event can
    // still be raised after the component has gone.
    AdEventList::Raiser loaded;
    AdEventList::Raiser failedToLoad;
    AdEventList::Raiser opening;
    AdEventList::Raiser failedToShow;
    AdEventList::Raiser earned;
    AdEventList::Raiser closed;

    mutable std::mutex mutex;
    // An ad waits in a loading slot until its own loaded event moves it to the matching loaded
    // slot. A request for a replacement thus leaves the ad that is ready to show in place.
    std::unique_ptr<FullScreenAd> appOpenLoading;
    std::unique_ptr<FullScreenAd> appOpenAd;
    std::unique_ptr<FullScreenAd> rewardedInterstitialLoading;
    std::unique_ptr<FullScreenAd> rewardedInterstitialAd;
    // Set and cleared by the app open ad's listeners, read by ShowAppOpenAd on the main loop.
    bool isShowingAppOpenAd = false;

    // The way from a listener to the component. The owner pointer is merely copied here and is
    // first used inside the posted function, which is tied to the alive token.
    void Step(std::function<void(GoogleAdMobController&)> step) const {
        mainLoop->PostFor(alive,
                          [controller = owner, step = std::move(step)] { step(*controller); });
    }
    void Status(std::string text) const {
        Step([text = std::move(text)](GoogleAdMobController& c) { c.SetStatus(text); });
    }
    void LogLine(std::string text) const {
        Step([text = std::move(text)](GoogleAdMobController&) { engine::Log::Info(text); });
    }
    // Uses Post, not PostFor, so the scene's calls are not tied to the component's life. Capturing
    // this is enough because the list calls the function before Raise returns.
    void Raise(const AdEventList::Raiser& list) const {
        list.Raise([this](std::function<void()> calls) { mainLoop->Post(std::move(calls)); });
    }
    void SetShowingAppOpenAd(bool showing) {
        const std::lock_guard lock(mutex);
        isShowingAppOpenAd = showing;
    }
    // A new ad in the loading slot; the one it replaces is dropped outside the lock.
    FullScreenAd& Begin(std::unique_ptr<FullScreenAd> Shared::*loading,
                        std::unique_ptr<FullScreenAd> ad, AdCell& self) {
        // The reference is taken before the pointer moves into the slot, and the cell is filled
        // before the caller starts the load, so the ad's listeners can already tell which ad they
        // belong to.
        FullScreenAd& made = *ad;
        self.store(&made);
        std::unique_ptr<FullScreenAd> replaced;
        {
            const std::lock_guard lock(mutex);
            replaced = std::exchange(this->*loading, std::move(ad));
        }
        return made;
    }
    // The ad `which` has loaded: it moves from the loading slot to the loaded one at once.
    void Promote(std::unique_ptr<FullScreenAd> Shared::*from,
                 std::unique_ptr<FullScreenAd> Shared::*to, const FullScreenAd* which) {
        // Outlives the lock's scope, so an older loaded ad is freed only after the mutex is
        // released.
        std::unique_ptr<FullScreenAd> replaced;
        {
            const std::lock_guard lock(mutex);
            // A late event must not promote another ad. If ad A was replaced by B in the loading
            // slot, A's loaded event finds B there and changes nothing; B moves on its own event.
            if ((this->*from).get() != which) {
                return;
            }
            replaced = std::exchange(this->*to, std::move(this->*from));
        }
    }
    // Takes the ad out under the lock; the caller destroys it after.
    std::unique_ptr<FullScreenAd> Take(std::unique_ptr<FullScreenAd> Shared::*slot,
                                       const FullScreenAd* which) {
        // With a null `which` any ad in the slot is taken; otherwise only that very ad. The result
        // is null when the slot is empty or holds another ad, so callers must accept null.
        const std::lock_guard lock(mutex);
        std::unique_ptr<FullScreenAd>& held = this->*slot;
        if (held == nullptr || (which != nullptr && held.get() != which)) {
            return nullptr;
        }
        return std::move(held);
    }
};

// One rewarded ad: its outcome is delivered once.
struct GoogleAdMobController::RewardedShow {
    // Set by EarnedStep and read when the ad closes, which is when the reward is paid out.
    bool earned = false;
    // Set by the first closing or failure step; steps that come later see it and deliver nothing.
    bool settled = false;
};

GoogleAdMobController::GoogleAdMobController() = default;

GoogleAdMobController::~GoogleAdMobController() = default;

void GoogleAdMobController::Operations(engine::OperationTable& table) {
    table.Add("Initialize", &GoogleAdMobController::Initialize);
    table.Add("RequestBannerAd", &GoogleAdMobController::RequestBannerAd);
    table.Add("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd);
    table.Add("RequestAndLoadInterstitialAd", &GoogleAdMobController::RequestAndLoadInterstitialAd);
    table.Add("CasheInterstitialAd", &GoogleAdMobController::CasheInterstitialAd);
    table.Add("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
    table.Add("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd);
    table.Add("RequestAndLoadRewardedAd", &GoogleAdMobController::RequestAndLoadRewardedAd);
    table.Add("CasheRewardedVideo", &GoogleAdMobController::CasheRewardedVideo);
    table.Add("CasheAds", &GoogleAdMobController::CasheAds);
    table.Add("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
    table.Add("RequestAndLoadRewardedInterstitialAd",
              &GoogleAdMobController::RequestAndLoadRewardedInterstitialAd);
    table.Add("ShowRewardedInterstitialAd", &GoogleAdMobController::ShowRewardedInterstitialAd);
    table.Add("RequestAndLoadAppOpenAd", &GoogleAdMobController::RequestAndLoadAppOpenAd);
    table.Add("ShowAppOpenAd", &GoogleAdMobController::ShowAppOpenAd);
    table.Add("Consent", &GoogleAdMobController::Consent);
    table.Add("RestrictAge", &GoogleAdMobController::RestrictAge);
}

// The ad unit ids read here serve until Initialize replaces them with the stored ones.
void GoogleAdMobController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnAdLoadedEvent", OnAdLoadedEvent);
    v.Field("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent);
    v.Field("OnAdOpeningEvent", OnAdOpeningEvent);
    v.Field("OnAdFailedToShowEvent", OnAdFailedToShowEvent);
    v.Field("OnUserEarnedRewardEvent", OnUserEarnedRewardEvent);
    v.Field("OnAdClosedEvent", OnAdClosedEvent);
    v.Field("showFpsMeter", showFpsMeter);
    v.Field("fpsMeter", fpsMeter);
    v.Field("statusText", statusText);
    v.Field("android_Banner", android_Banner);
    v.Field("ios_Banner", ios_Banner);
    v.Field("andriod_Interstitial", andriod_Interstitial);
    v.Field("ios_Interstitial", ios_Interstitial);
    v.Field("andriod_Rewarded", andriod_Rewarded);
    v.Field("ios_Rewarded", ios_Rewarded);
    v.Field("andriod_Rewarded_Interstitial", andriod_Rewarded_Interstitial);
    v.Field("ios_Rewarded_Interstitial", ios_Rewarded_Interstitial);
}

void GoogleAdMobController::Awake() {
    // The copy of the kept ad facade that a later scene brings removes itself with its client.
    if (const AdsManager* facade = gameObject().GetComponent<AdsManager>();
        facade != nullptr && AdsManager::FindInstance() != facade) {
        return;
    }
    network_ = engine().System<engine::OutsideServices>().Find<engine::services::AdNetwork>();
    if (network_ == nullptr) {
        engine::Log::Info("GoogleAdMobController: this run has no ad network; ads stay off");
        return;
    }
    // Built only when a network was found. Code that runs without that certainty has to test
    // shared_ first, as OnDestroy and the state queries do.
    shared_ = std::make_shared<Shared>();
    shared_->mainLoop = &network_->MainLoop();
    shared_->alive = alive_.Watch();
    shared_->owner = this;
    shared_->loaded = OnAdLoadedEvent.raiser();
    shared_->failedToLoad = OnAdFailedToLoadEvent.raiser();
    shared_->opening = OnAdOpeningEvent.raiser();
    shared_->failedToShow = OnAdFailedToShowEvent.raiser();
    shared_->earned = OnUserEarnedRewardEvent.raiser();
    shared_->closed = OnAdClosedEvent.raiser();

    // The value 1 means accepted but not yet passed on to the mediation networks. It is passed on
    // once and stored as 2, so later launches skip this, while every check for a value above 0
    // still counts it as consent.
    if (Prefs::Read(PrefKeys::ConsentPopUp) == 1) {
        Consent(true);
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
    }
}

void GoogleAdMobController::Update() {
    UpdateFpsMeter();
}

// Coming back to the foreground is the cue for an app open ad; ShowAppOpenAd decides whether one
// can be shown.
void GoogleAdMobController::OnApplicationPause(bool paused) {
    if (!paused) {
        ShowAppOpenAd();
    }
}

// Destroyed here, on the main loop: an ad's last owner must not be one of its own listeners.
void GoogleAdMobController::OnDestroy() {
    DestroyBannerAd();
    DestroyInterstitialAd();
    DestroyAd(rewardedAd);
    if (!shared_) {
        return;
    }
    // Each ad leaves its slot under the lock and is destroyed after Take has released it.
    // Destroying under the lock could hang: Destroy waits for a listener that may itself need the
    // mutex.
    for (auto slot : {&Shared::appOpenLoading, &Shared::appOpenAd,
                      &Shared::rewardedInterstitialLoading, &Shared::rewardedInterstitialAd}) {
        std::unique_ptr<FullScreenAd> ad = shared_->Take(slot, nullptr);
        DestroyAd(ad);
    }
}

engine::services::AdRequest GoogleAdMobController::CreateAdRequest() const {
    engine::services::AdRequest request;
    request.keywords.push_back(engine::Application::Setting(kProductNameSetting));
    return request;
}

// Gate for requests and shows: a network, a finished start-up and stored consent. A true result
// also means that shared_ exists, because Awake sets it right after finding the network; callers
// use it without a test of their own.
bool GoogleAdMobController::CanRequest() const {
    return network_ != nullptr && networkReady_ && Prefs::Read(PrefKeys::ConsentPopUp) > 0;
}

// Does nothing without a network or stored consent, so it has to be called again after the player
// accepts. The unit ids and the request configuration are set before the network starts, since the
// first ads are requested as soon as it reports completion.
void GoogleAdMobController::Initialize() {
    if (network_ == nullptr) {
        return;
    }
    if (Prefs::Read(PrefKeys::ConsentPopUp) <= 0) {
        engine::Log::Warning(
            "GoogleAdMobController: no consent on record; the ad network is not started");
        return;
    }
    android_Banner = Prefs::Read(PrefKeys::AndriodBanner);
    ios_Banner = Prefs::Read(PrefKeys::IosBanner);
    andriod_Interstitial = Prefs::Read(PrefKeys::AndriodInterstitial);
    ios_Interstitial = Prefs::Read(PrefKeys::IosInterstitial);
    andriod_Rewarded = Prefs::Read(PrefKeys::AndroidRewarded);
    ios_Rewarded = Prefs::Read(PrefKeys::IosRewarded);
    andriod_Rewarded_Interstitial = Prefs::Read(PrefKeys::andriod_Rewarded_Interstitial);
    ios_Rewarded_Interstitial = Prefs::Read(PrefKeys::ios_Rewarded_Interstitial);

    network_->SetAppPausedDuringFullScreenAds(true);

    engine::services::RequestConfiguration configuration;
    configuration.childDirected = engine::services::ChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds.emplace_back("SIMULATOR");
    const std::string& device = engine::Application::Setting(kTestDeviceSetting);
    // A malformed hash costs only a warning and the start goes on; an empty setting is passed over
    // silently.
    if (IsDeviceHash(device)) {
        configuration.testDeviceIds.push_back(device);
    } else if (!device.empty()) {
        engine::Log::Warning(std::string("GoogleAdMobController: the setting ") +
                             std::string(kTestDeviceSetting) +
                             " is not a 32-digit upper-case hexadecimal device hash; left out");
    }
    network_->SetRequestConfiguration(std::move(configuration));

    // The callback only queues a step, with its own copy of the status, so the first requests are
    // made on the main loop.
    network_->Initialize([shared = shared_](const engine::services::InitializationStatus& status) {
        shared->Step([status](GoogleAdMobController& c) { c.HandleInitCompleteAction(status); });
    });
    network_->InitializeMediationNetwork(MediationNetwork::AppLovin);
}

// Nothing is done with the status.
void GoogleAdMobController::HandleInitCompleteAction(
    const engine::services::InitializationStatus& /*status*/) {
    InitCompleteStep();
}

void GoogleAdMobController::InitCompleteStep() {
    // Must come before the requests below, which CanRequest would otherwise refuse.
    networkReady_ = true;
    SetStatus("Initialization complete");
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestBannerAd();
    // Opens the facade last, when the first requests have been made; until then its ordinary calls
    // are dropped.
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->isAdsInitialize = true;
    }
}

void GoogleAdMobController::RequestBannerAd() {
    if (!CanRequest() || android_Banner.empty()) {
        return;
    }
    // The old banner goes first, so the component never owns two.
    DestroyBannerAd();
    const engine::services::AdSize size =
        network_->PortraitAnchoredAdaptiveBannerSize(network_->SafeAreaWidthDp());
    AdEvents events;
    // The listeners capture shared_ and not this, because an event may arrive after the component
    // is gone.
    events.loaded = [shared = shared_] { shared->Raise(shared->loaded); };
    events.failedToLoad = [shared = shared_](const AdError&) {
        shared->Raise(shared->failedToLoad);
    };
    events.opened = [shared = shared_] { shared->Raise(shared->opening); };
    events.closed = [shared = shared_] { shared->Raise(shared->closed); };
    bannerView = network_->CreateBanner(
        android_Banner, size, engine::services::BannerPosition::Bottom, std::move(events));
    bannerView->Load(CreateAdRequest());
}

// Harmless without a banner, so RequestBannerAd, OnDestroy and the facade may call it at any time.
void GoogleAdMobController::DestroyBannerAd() {
    DestroyAd(bannerView);
}

// Drops the current interstitial and loads a new one. Closing an ad leads back here through
// CasheInterstitialAd, so a replacement is loaded after each show.
void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    if (!CanRequest()) {
        return;
    }
    DestroyInterstitialAd();
    AdEvents events;
    events.loaded = [shared = shared_] { shared->Raise(shared->loaded); };
    events.failedToLoad = [shared = shared_](const AdError&) {
        shared->Raise(shared->failedToLoad);
    };
    events.opened = [shared = shared_] { shared->Raise(shared->opening); };
    events.closed = [shared = shared_] {
        shared->Raise(shared->closed);
        // Queued rather than called: the replacement destroys this ad, and Destroy waits for the
        // ad's listener, so from inside that listener it would wait for itself.
        shared->Step([](GoogleAdMobController& c) { c.CasheInterstitialAd(); });
    };
    interstitialAd = network_->CreateInterstitial(andriod_Interstitial, std::move(events));
    interstitialAd->Load(CreateAdRequest());
}

// Keeps an ad that reports itself loaded; in any other case a new request takes its place.
void GoogleAdMobController::CasheInterstitialAd() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) {
        RequestAndLoadInterstitialAd();
    }
}

void GoogleAdMobController::ShowInterstitialAd() {
    // Consent and readiness are checked again at show time, since the ad may have been requested
    // much earlier.
    if (CanRequest() && interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        SetStatus("Interstitial ad is not ready yet");
    }
}

void GoogleAdMobController::DestroyInterstitialAd() {
    DestroyAd(interstitialAd);
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    if (!CanRequest() || andriod_Rewarded.empty()) {
        return;
    }
    // Each ad gets its own record, held by its listeners. A late event of a replaced ad therefore
    // settles that ad's outcome and cannot touch the new one's.
    auto show = std::make_shared<RewardedShow>();
    AdEvents events;
    events.loaded = [shared = shared_] { shared->Raise(shared->loaded); };
    events.failedToLoad = [shared = shared_](const AdError&) {
        shared->Raise(shared->failedToLoad);
    };
    events.opened = [shared = shared_] { shared->Raise(shared->opening); };
    // The event list is raised at once on the calling thread; the outcome is settled later, in a
    // step on the main loop.
    events.failedToShow = [shared = shared_, show](const AdError&) {
        shared->Raise(shared->failedToShow);
        shared->Step([show](GoogleAdMobController& c) { c.FailedToShowStep(*show); });
    };
    events.closed = [shared = shared_, show] {
        shared->Raise(shared->closed);
        shared->Step([show](GoogleAdMobController& c) { c.RewardedClosedStep(*show); });
    };
    events.earnedReward = [shared = shared_, show](const engine::services::Reward&) {
        shared->Raise(shared->earned);
        shared->Step([show](GoogleAdMobController& c) { c.EarnedStep(*show); });
    };
    // The ad on screen, if any, plays to its end: dropping it does not cut its show short.
    rewardedAd = network_->CreateRewarded(andriod_Rewarded, std::move(events));
    rewardedAd->Load(CreateAdRequest());
}

// Only notes the reward; RewardedClosedStep pays it out. Earned then closed gives one
// CollectReward, closed alone gives one SkipReward, and a reward that comes after settling is
// logged and dropped.
void GoogleAdMobController::EarnedStep(RewardedShow& show) {
    if (show.settled) {
        engine::Log::Warning("GoogleAdMobController: a reward came after its ad had ended");
        return;
    }
    engine::Log::Info("OnUserEarnedReward");
    show.earned = true;
    earnedReward = true;
    // Asks for the next ad while this one may still be on screen; this ad's record lives on in its
    // listeners, so its closing still settles correctly.
    CasheRewardedVideo();
}

// Settles before calling the facade, so a repeated closing event or a failure after it cannot
// deliver a second outcome.
void GoogleAdMobController::RewardedClosedStep(RewardedShow& show) {
    if (show.settled) {
        return;
    }
    show.settled = true;
    earnedReward = false;
    if (AdsManager* ads = AdsManager::FindInstance()) {
        if (show.earned) {
            ads->CollectReward();
        } else {
            ads->OnSkipReward();
        }
    }
}

// A show that failed counts as skipped without a look at show.earned, so the object that waits for
// an outcome still gets its answer.
void GoogleAdMobController::FailedToShowStep(RewardedShow& show) {
    if (show.settled) {
        return;
    }
    show.settled = true;
    earnedReward = false;
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->OnSkipReward();
    }
    engine::Log::Info("OnAdFailedToShow");
}

void GoogleAdMobController::CasheRewardedVideo() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        RequestAndLoadRewardedAd();
    }
}

// Fills whichever of the two is not loaded; a loaded ad stays, so repeated calls do not waste it.
void GoogleAdMobController::CasheAds() {
    CasheInterstitialAd();
    CasheRewardedVideo();
}

// Tells only that an ad is loaded; ShowRewardedAd still checks consent and the network.
bool GoogleAdMobController::HasSRewardedVideo() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

// Without an ad or permission it returns silently; an ad that is not loaded yet is reported on the
// status line.
void GoogleAdMobController::ShowRewardedAd() {
    if (!rewardedAd || !CanRequest()) {
        return;
    }
    if (rewardedAd->IsLoaded()) {
        rewardedAd->Show();
    } else {
        SetStatus("Rewarded ad is not ready yet.");
    }
}

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    if (!CanRequest()) {
        return;
    }
    SetStatus("Requesting Rewarded Interstitial Ad.");
    // The listeners are built before the ad exists, so they share a cell that Begin fills once the
    // ad is made.
    auto self = std::make_shared<AdCell>();
    AdEvents events;
    events.loaded = [shared = shared_, self] {
        shared->Promote(&Shared::rewardedInterstitialLoading, &Shared::rewardedInterstitialAd,
                        self->load());
        shared->Status("RewardedInterstitialAd loaded");
    };
    events.failedToLoad = [shared = shared_](const AdError& error) {
        shared->Status("RewardedInterstitialAd load failed, error: " + error.ToString());
    };
    events.opened = [shared = shared_] { shared->Status("Rewarded Interstitial presented."); };
    events.closed = [shared = shared_, self] {
        shared->Take(&Shared::rewardedInterstitialAd, self->load()).reset();
        shared->Status("Rewarded Interstitial dismissed.");
    };
    events.failedToShow = [shared = shared_, self](const AdError&) {
        shared->Take(&Shared::rewardedInterstitialAd, self->load()).reset();
        shared->Status("Rewarded Interstitial failed to present.");
    };
    events.earnedReward = [shared = shared_](const engine::services::Reward& reward) {
        shared->Status("User Rewarded: " + DefaultText(reward.amount));
    };
    std::unique_ptr<FullScreenAd> ad = network_->CreateRewardedInterstitial(
        engine::Application::Setting(kRewardedInterstitialSampleSetting), std::move(events));
    shared_->Begin(&Shared::rewardedInterstitialLoading, std::move(ad), *self)
        .Load(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (!CanRequest()) {
        return;
    }
    // The lock spans both the check and Show, so a listener on the network's thread cannot empty
    // or replace the slot in between.
    const std::lock_guard lock(shared_->mutex);
    if (shared_->rewardedInterstitialAd && shared_->rewardedInterstitialAd->IsLoaded()) {
        shared_->rewardedInterstitialAd->Show();
    } else {
        SetStatus("Rewarded ad is not ready yet.");
    }
}

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
    if (!CanRequest() || android_Banner.empty()) {
        return;
    }
    auto self = std::make_shared<AdCell>();
    AdEvents events;
    events.loaded = [shared = shared_, self] {
        shared->Promote(&Shared::appOpenLoading, &Shared::appOpenAd, self->load());
        shared->Status("AppOpenAd loaded. Please background the app and return.");
    };
    events.failedToLoad = [shared = shared_](const AdError& error) {
        shared->Status("AppOpenAd load failed, error: " + error.ToString());
    };
    events.opened = [shared = shared_] {
        // Changed right in the listener, not in a queued step, so a ShowAppOpenAd that runs before
        // the queue is worked off already sees it.
        shared->SetShowingAppOpenAd(true);
        shared->LogLine("AppOpenAd presented.");
    };
    events.closed = [shared = shared_, self] {
        shared->SetShowingAppOpenAd(false);
        // The ad's address is read now and used later just for comparison; the ad itself is
        // destroyed in the step, on the main loop and outside its own listener.
        shared->Step([shown = self->load()](GoogleAdMobController& c) {
            engine::Log::Info("AppOpenAd dismissed.");
            c.ForgetAppOpenAd(shown);
        });
    };
    events.failedToShow = [shared = shared_, self](const AdError& error) {
        shared->SetShowingAppOpenAd(false);
        // The error is only a reference, so its message is copied for the step that runs later.
        shared->Step([shown = self->load(), message = error.message](GoogleAdMobController& c) {
            c.SetStatus("AppOpenAd present failed, error: " + message);
            c.ForgetAppOpenAd(shown);
        });
    };
    events.impression = [shared = shared_] {
        shared->LogLine("AppOpenAd recorded an impression.");
    };
    events.paid = [shared = shared_](const engine::services::AdValue& value) {
        shared->Status("AppOpenAd received a paid event. (currency: " + value.currencyCode +
                       ", value: " + std::to_string(value.valueMicros));
    };
    std::unique_ptr<FullScreenAd> ad =
        network_->CreateAppOpen(andriod_Rewarded_Interstitial,
                                engine::services::ScreenOrientation::Portrait, std::move(events));
    shared_->Begin(&Shared::appOpenLoading, std::move(ad), *self).Load(CreateAdRequest());
}

// Removes the ad that was shown and no other. If a newer one has been promoted into the slot
// meanwhile, Take returns null and DestroyAd does nothing.
void GoogleAdMobController::ForgetAppOpenAd(const FullScreenAd* shown) {
    std::unique_ptr<FullScreenAd> ad = shared_->Take(&Shared::appOpenAd, shown);
    DestroyAd(ad);
}

// Called on each return to the foreground, so refusal is the normal case: silent without consent
// or while an ad is showing, with a status line when none is loaded.
void GoogleAdMobController::ShowAppOpenAd() {
    if (!CanRequest()) {
        return;
    }
    const std::lock_guard lock(shared_->mutex);
    if (shared_->isShowingAppOpenAd) {
        return;
    }
    if (!shared_->appOpenAd || !shared_->appOpenAd->IsLoaded()) {
        SetStatus("AppOpenAd not loaded.");
        return;
    }
    shared_->appOpenAd->Show();
}

bool GoogleAdMobController::isShowingAppOpenAd() const {
    if (!shared_) {
        return false;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->isShowingAppOpenAd;
}

// True from the moment a load is promoted until the ad is forgotten, so also while it is on
// screen; ShowAppOpenAd asks IsLoaded as well.
bool GoogleAdMobController::HasAppOpenAd() const {
    if (!shared_) {
        return false;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->appOpenAd != nullptr;
}

// Tells whether the loaded slot is filled; an ad still in the loading slot does not count.
bool GoogleAdMobController::HasRewardedInterstitialAd() const {
    if (!shared_) {
        return false;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->rewardedInterstitialAd != nullptr;
}

// Passes one answer to each mediation network used here. Awake calls it before Initialize, so the
// networks have the answer before ads are requested.
void GoogleAdMobController::Consent(bool value) {
    if (network_ == nullptr) {
        return;
    }
    const auto consent =
        value ? engine::services::ConsentStatus::Given : engine::services::ConsentStatus::Denied;
    network_->SetConsent(MediationNetwork::UnityAds, consent);
    network_->SetConsent(MediationNetwork::AppLovin, consent);
    network_->SetConsent(MediationNetwork::IronSource, consent);
}

void GoogleAdMobController::RestrictAge(bool value) {
    if (network_ != nullptr) {
        network_->SetAgeRestrictedUser(MediationNetwork::AppLovin, value);
    }
}

// Writes to a scene object, so it belongs on the main loop; listeners reach it through
// Shared::Status. Without a text line the message still goes to the log.
void GoogleAdMobController::SetStatus(const std::string& text) {
    engine::Log::Info(text);
    if (engine::Text* line = statusText.get()) {
        line->text = text;
    }
}

// Frame time, not game time: the meter keeps counting while a full-screen ad stops the game.
void GoogleAdMobController::UpdateFpsMeter() {
    engine::Text* meter = fpsMeter.get();
    if (meter == nullptr) {
        return;
    }
    // While hidden the average stands still and goes on from its old value when the meter is shown
    // again.
    if (!showFpsMeter) {
        meter->gameObject().SetActive(false);
        return;
    }
    meter->gameObject().SetActive(true);
    // Moves the average a tenth of the way to the latest frame. From 0.020 s, a frame of 0.030 s
    // gives 0.021 s, shown as 48 fps, so a single slow frame barely moves the figure.
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * kFpsSmoothing;
    // An average of zero would divide by zero, so the old text stays.
    if (deltaTime > 0.0F) {
        meter->text = std::to_string(std::lround(1.0F / deltaTime)) + " fps";
    }
}

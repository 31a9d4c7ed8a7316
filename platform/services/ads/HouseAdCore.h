#pragma once

// The house-ad network's state and its worker thread; HouseAdNetwork and its ads are handles
// to it. Every state change happens under one mutex. Timers (load done, open done, reward due)
// change state when their time comes: on the worker, or on the calling thread when a main-thread
// call finds them due, so what the main thread sees follows the clock and not the scheduler.
// Listeners are raised on the worker only, in the order their events were decided, with the
// mutex released; Destroy() waits for a listener of its ad that is running on another thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/HouseAdConfig.h"
#include "platform/services/ads/HouseAdPresentation.h"

namespace engine::services {

class HouseAdCore : public std::enable_shared_from_this<HouseAdCore> {
public:
    HouseAdCore(HouseAdConfig config, std::shared_ptr<AdClock> clock);
    ~HouseAdCore();
    HouseAdCore(const HouseAdCore&) = delete;
    HouseAdCore& operator=(const HouseAdCore&) = delete;

    void Start();
    // Stops the worker; no listener runs after it returns.
    void Shutdown();

    HouseAdId Create(AdFormat format, std::string unitId, AdEvents events, AdSize bannerSize,
                     BannerPosition bannerPosition);
    void Load(HouseAdId id);
    void Show(HouseAdId id);
    void SetBannerHidden(HouseAdId id, bool hidden);
    bool IsLoaded(HouseAdId id);
    void Destroy(HouseAdId id);
    // The ad's handle is gone: destroyed now, or once its show ends if it is on screen; the
    // events of a show that has ended are still raised.
    void Release(HouseAdId id);

    void Initialize(AdNetwork::InitCompletion onComplete);
    void SetRequestConfiguration(RequestConfiguration configuration);
    void SetAppPausedDuringFullScreenAds(bool paused);
    bool AppPausedDuringFullScreenAds();
    void SetConsent(MediationNetwork network, ConsentStatus consent);
    ConsentStatus Consent(MediationNetwork network);
    void SetAgeRestrictedUser(MediationNetwork network, bool restricted);
    bool AgeRestrictedUser(MediationNetwork network);
    void InitializeMediationNetwork(MediationNetwork network);
    bool MediationNetworkInitialized(MediationNetwork network);
    void SetSafeAreaWidthDp(int widthDp);
    int SafeAreaWidthDp();

    std::optional<PresentedAd> Presented();
    CloseResult ClosePresented();
    void ClickPresented();
    std::vector<ShownBanner> ShownBanners();
    void ClickBanner(HouseAdId id);

    void Settle();

private:
    enum class AdState : std::uint8_t { Idle, Loading, Loaded, Opening, OnScreen, Finished };

    struct AdRecord {
        HouseAdId id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdEvents events;  // Never changed after creation: raised without the mutex.
        AdState state = AdState::Idle;
        std::uint64_t generation = 0;  // Bumped by each load and show; older timers are stale.
        HouseAdCreative creative;
        HouseAdCreative pendingCreative;
        bool failsToShow = false;
        AdClock::TimePoint openedAt;
        bool rewardEarned = false;
        bool released = false;
        bool destroyed = false;
        AdSize bannerSize;
        BannerPosition bannerPosition = BannerPosition::Bottom;
        bool bannerHidden = false;
        bool bannerImpressionSent = false;
    };
    using Record = std::shared_ptr<AdRecord>;

    enum class TimerKind : std::uint8_t { InitDone, LoadDone, OpenDone, RewardDue };

    struct Timer {
        AdClock::TimePoint due;
        std::uint64_t sequence = 0;
        TimerKind kind = TimerKind::InitDone;
        Record ad;
        std::uint64_t generation = 0;
        std::optional<AdError> loadError;
        AdNetwork::InitCompletion onInitialized;
    };
    struct LaterTimer {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    // One listener call, for an ad (skipped once it is destroyed) or for the network.
    struct Raise {
        Record ad;
        std::function<void(const AdEvents&)> adCall;
        std::function<void()> networkCall;
    };

    void Run();
    void Wake();
    bool OnWorker() const;
    Record Find(HouseAdId id) const;
    void AddTimer(Timer timer);
    void FireDueTimers(AdClock::TimePoint now);
    void Fire(Timer& timer);
    void FinishLoad(AdRecord& ad, const Record& record, const Timer& timer);
    void FinishOpen(const Record& record, AdClock::TimePoint at);
    void EndShow(const Record& record);
    void DestroyLocked(std::unique_lock<std::mutex>& lock, const Record& record);
    bool CanClose(const AdRecord& ad, AdClock::TimePoint now) const;
    double CloseSeconds(AdFormat format) const;
    double Uniform();

    template <typename Listener, typename... Values>
    void QueueEvent(const Record& ad, Listener AdEvents::*listener, Values... values);

    const HouseAdConfig config_;
    const std::shared_ptr<AdClock> clock_;
    AdClock::ListenerId clockListener_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;     // The worker waits on it.
    std::condition_variable changed_;  // Settle() and Destroy() wait on it.
    std::thread worker_;
    std::thread::id workerId_;
    bool stopping_ = false;
    bool raising_ = false;
    const AdRecord* raisingAd_ = nullptr;

    std::unordered_map<HouseAdId, Record> ads_;
    HouseAdId nextId_ = 1;
    std::priority_queue<Timer, std::vector<Timer>, LaterTimer> timers_;
    std::uint64_t nextSequence_ = 0;
    std::deque<Raise> raises_;
    Record presented_;
    std::mt19937_64 random_;

    bool initialized_ = false;
    bool testDevice_ = false;
    bool appPausedDuringFullScreenAds_ = false;
    int safeAreaWidthDp_ = 0;
    std::map<MediationNetwork, ConsentStatus> consent_;
    std::map<MediationNetwork, bool> ageRestricted_;
    std::map<MediationNetwork, bool> mediationInitialized_;
};

}  // namespace engine::services

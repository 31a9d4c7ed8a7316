/*
 * Moves each house ad through its states behind one mutex. Calls such as Load and Show change the
 * ad's record and set a timer; when it is due, the record moves on and its events are queued for
 * the worker thread, which calls the listeners one at a time with the mutex released. Several
 * calls fire due timers themselves, so their answers follow the clock even before the worker
 * wakes. Start() needs the core to be held by a shared_ptr, and Shutdown() drops what is still
 * queued.
 */
#include "platform/services/ads/HouseAdCore.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/log/Log.h"
#include "platform/services/ads/HouseAdCreative.h"

namespace engine::services {
namespace {

constexpr std::string_view kSimulatorDevice = "SIMULATOR";
constexpr std::size_t kDeviceHashLength = 32;

bool IsTestDeviceId(std::string_view id) {
    if (id == kSimulatorDevice) {
        return true;
    }
    return id.size() == kDeviceHashLength && std::ranges::all_of(id, [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c >= 'A' && c <= 'F');
           });
}

AdClock::TimePoint After(AdClock::TimePoint start, double seconds) {
    return start + SecondsToDuration(seconds);
}

double SecondsBetween(AdClock::TimePoint from, AdClock::TimePoint to) {
    return to > from ? DurationToSeconds(to - from) : 0.0;
}

}  // namespace

// A null clock falls back to the steady one. The worker is not started here because
// shared_from_this() does not work until a shared_ptr owns the finished core.
HouseAdCore::HouseAdCore(HouseAdConfig config, std::shared_ptr<AdClock> clock)
    : config_(Checked(std::move(config))),
      clock_(clock ? std::move(clock) : std::make_shared<SteadyAdClock>()),
      random_(config_.seed),
      safeAreaWidthDp_(config_.safeAreaWidthDp) {
}

HouseAdCore::~HouseAdCore() {
    Shutdown();
}

void HouseAdCore::Start() {
    clockListener_ = clock_->AddTimeMovedListener([this] { Wake(); });
    // The worker keeps the core alive, so a network dropped on the worker cannot free it. Its
    // id is known before it takes the mutex.
    const std::lock_guard lock(mutex_);
    worker_ = std::thread([self = shared_from_this()] { self->Run(); });
    workerId_ = worker_.get_id();
}

// Only the first call does the work, so the destructor may follow an explicit shutdown. The
// containers are swapped into locals declared outside the lock, so the listeners they hold are
// freed after the mutex is released.
void HouseAdCore::Shutdown() {
    std::unordered_map<HouseAdId, Record> ads;
    std::priority_queue<Timer, std::vector<Timer>, LaterTimer> timers;
    std::deque<Raise> raises;
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
        for (auto& [id, ad] : ads_) {
            ad->destroyed = true;
        }
        ads.swap(ads_);
        timers.swap(timers_);
        raises.swap(raises_);
        presented_.reset();
        wake_.notify_all();
        changed_.notify_all();
    }
    // Done without mutex_ held: a manual clock holds its listener lock while it calls Wake(),
    // which takes mutex_, so locking the two the other way round could deadlock.
    clock_->RemoveTimeMovedListener(clockListener_);
    if (!worker_.joinable()) {
        return;
    }
    // A thread cannot join itself. The detached worker still holds a reference to the core, so
    // Run() can finish on living members.
    if (OnWorker()) {
        Log::Error("House ads: the network was shut down from one of its own listeners");
        worker_.detach();
        return;
    }
    worker_.join();
}

// Holds the mutex except while sleeping or inside a listener. Queued events go first, then due
// timers, and only then does the worker sleep, until the next timer or a wake-up.
void HouseAdCore::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!raises_.empty()) {
            Raise raise = std::move(raises_.front());
            raises_.pop_front();
            if (raise.ad && raise.ad->destroyed) {
                continue;
            }
            // Tells other threads what runs while the mutex is free: DestroyLocked waits on
            // raisingAd_, and Settle on raising_, which also covers calls without an ad.
            raising_ = true;
            raisingAd_ = raise.ad.get();
            lock.unlock();
            if (raise.ad) {
                raise.adCall(raise.ad->events);
            } else {
                raise.networkCall();
            }
            raise = Raise{};  // What the listeners hold is let go outside the mutex.
            lock.lock();
            raising_ = false;
            raisingAd_ = nullptr;
            changed_.notify_all();
            continue;
        }
        const AdClock::TimePoint now = clock_->Now();
        if (!timers_.empty() && timers_.top().due <= now) {
            FireDueTimers(now);
            continue;
        }
        // Nothing is left to do for now, so a waiting Settle() may check again once the sleep
        // below releases the mutex.
        changed_.notify_all();
        if (timers_.empty()) {
            wake_.wait(lock);
        } else {
            clock_->WaitUntil(wake_, lock, timers_.top().due);
        }
    }
}

// Takes the mutex before notifying, or a time jump could fall between the worker's look at the
// clock and its sleep, leaving it asleep past a due timer.
void HouseAdCore::Wake() {
    const std::lock_guard lock(mutex_);
    wake_.notify_all();
}

bool HouseAdCore::OnWorker() const {
    return std::this_thread::get_id() == workerId_;
}

HouseAdCore::Record HouseAdCore::Find(HouseAdId id) const {
    const auto found = ads_.find(id);
    return found == ads_.end() ? nullptr : found->second;
}

// Stamps the order of adding, which is why callers pass 0 as the sequence. The worker is woken
// because this timer may be due before the one it sleeps for.
void HouseAdCore::AddTimer(Timer timer) {
    timer.sequence = nextSequence_++;
    timers_.push(std::move(timer));
    wake_.notify_all();
}

// The caller must hold the mutex. The values are copied because the call runs after the caller has
// gone on, and an unset listener is skipped only then. The raise holds the record too, so an ad
// already erased from ads_ can still deliver its last events.
template <typename Listener, typename... Values>
void HouseAdCore::QueueEvent(const Record& ad, Listener AdEvents::*listener, Values... values) {
    raises_.push_back(Raise{ad,
                            [listener, values...](const AdEvents& events) {
                                if (events.*listener) {
                                    (events.*listener)(values...);
                                }
                            },
                            {}});
    wake_.notify_all();
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
// including 1. Uniform() < rate is thus always true for a rate of 1 and never for 0.
double HouseAdCore::Uniform() {
    constexpr int kMantissaBits = 53;
    constexpr double kScale = 1.0 / static_cast<double>(std::uint64_t{1} << kMantissaBits);
    return static_cast<double>(random_() >> (64 - kMantissaBits)) * kScale;
}

// Each timer is copied and popped before Fire(), which may push another. That one can fire in the
// same pass: with the default times, a jump of 6 seconds after Show() fires the opening due at
// 0.15 and then the reward due at 5.15.
void HouseAdCore::FireDueTimers(AdClock::TimePoint now) {
    while (!timers_.empty() && timers_.top().due <= now) {
        Timer timer = timers_.top();
        timers_.pop();
        Fire(timer);
    }
}

void HouseAdCore::Fire(Timer& timer) {
    // Handled before the rest because this timer has no ad to dereference.
    if (timer.kind == TimerKind::InitDone) {
        initialized_ = true;
        InitializationStatus status;
        status.adapters.push_back({"HouseAds", true, "Ready"});
        raises_.push_back(Raise{nullptr, {}, [done = std::move(timer.onInitialized), status] {
                                    if (done) {
                                        done(status);
                                    }
                                }});
        wake_.notify_all();
        return;
    }
    const Record& record = timer.ad;
    AdRecord& ad = *record;
    // Timers are not removed when their ad moves on. If a rewarded ad is closed after 2 of its 5
    // seconds and is on screen again within the next 3, only the older generation stops the first
    // reward timer from paying early.
    if (ad.destroyed || ad.generation != timer.generation) {
        return;
    }
    switch (timer.kind) {
        case TimerKind::LoadDone:
            if (ad.state == AdState::Loading) {
                FinishLoad(ad, record, timer);
            }
            break;
        case TimerKind::OpenDone:
            if (ad.state == AdState::Opening) {
                FinishOpen(record, timer.due);
            }
            break;
        case TimerKind::RewardDue:
            if (ad.state == AdState::OnScreen && !ad.rewardEarned) {
                ad.rewardEarned = true;
                QueueEvent(record, &AdEvents::earnedReward,
                           Reward{config_.rewardType, config_.rewardAmount});
            }
            break;
        case TimerKind::InitDone:
            break;
    }
}

// Delivers the outcome that Load() already chose. The new creative takes over only on success, and
// a hidden banner leaves its impression to SetBannerHidden.
void HouseAdCore::FinishLoad(AdRecord& ad, const Record& record, const Timer& timer) {
    if (timer.loadError) {
        ad.state = AdState::Idle;
        QueueEvent(record, &AdEvents::failedToLoad, *timer.loadError);
        return;
    }
    ad.state = AdState::Loaded;
    ad.creative = ad.pendingCreative;
    QueueEvent(record, &AdEvents::loaded);
    if (ad.format == AdFormat::Banner && !ad.bannerHidden) {
        ad.bannerImpressionSent = true;
        QueueEvent(record, &AdEvents::impression);
        QueueEvent(record, &AdEvents::paid,
                   AdValue{config_.paidCurrencyCode, config_.paidValueMicros});
    }
}

// Counts from the timer's due time, not the current time, so a worker that wakes late does not
// lengthen the reward countdown or the wait to close.
void HouseAdCore::FinishOpen(const Record& record, AdClock::TimePoint at) {
    AdRecord& ad = *record;
    if (ad.failsToShow) {
        // The screen is freed before the failure is queued, so the listener can already load this
        // ad again or show another.
        EndShow(record);
        QueueEvent(record, &AdEvents::failedToShow,
                   AdError{AdErrorCode::Internal, "The house ad could not be shown."});
        return;
    }
    ad.state = AdState::OnScreen;
    ad.openedAt = at;
    QueueEvent(record, &AdEvents::opened);
    QueueEvent(record, &AdEvents::impression);
    QueueEvent(record, &AdEvents::paid, AdValue{config_.paidCurrencyCode, config_.paidValueMicros});
    if (IsRewarded(ad.format)) {
        AddTimer(Timer{After(at, config_.rewardedSeconds),
                       0,
                       TimerKind::RewardDue,
                       record,
                       ad.generation,
                       std::nullopt,
                       {}});
    }
}

// The ad leaves the screen; an ad whose handle is gone is forgotten, its queued events still run.
void HouseAdCore::EndShow(const Record& record) {
    record->state = AdState::Finished;
    if (presented_ == record) {
        presented_.reset();
    }
    if (record->released) {
        ads_.erase(record->id);
    }
}

HouseAdId HouseAdCore::Create(AdFormat format, std::string unitId, AdEvents events,
                              AdSize bannerSize, BannerPosition bannerPosition) {
    const std::lock_guard lock(mutex_);
    auto record = std::make_shared<AdRecord>();
    record->id = nextId_++;
    record->format = format;
    record->unitId = std::move(unitId);
    record->events = std::move(events);
    record->bannerSize = bannerSize;
    record->bannerPosition = bannerPosition;
    if (stopping_) {
        record->destroyed = true;
        return record->id;
    }
    ads_.emplace(record->id, record);
    return record->id;
}

// Chooses the outcome at once but leaves it to a timer, so no listener runs inside this call.
// Loading again over a loaded ad is allowed, and the ad then stops counting as loaded until the
// new load succeeds.
void HouseAdCore::Load(HouseAdId id) {
    const std::lock_guard lock(mutex_);
    const AdClock::TimePoint now = clock_->Now();
    FireDueTimers(now);
    const Record record = Find(id);
    if (!record) {
        Log::Warning("House ads: a destroyed ad was asked to load");
        return;
    }
    AdRecord& ad = *record;
    if (ad.state == AdState::Loading || ad.state == AdState::Opening ||
        ad.state == AdState::OnScreen) {
        Log::Warning("House ads: " + std::string(ToString(ad.format)) +
                     " ad asked to load while it is loading or on screen; ignored");
        return;
    }
    ++ad.generation;
    ad.state = AdState::Loading;
    ad.bannerImpressionSent = false;
    Timer timer{now, 0, TimerKind::LoadDone, record, ad.generation, std::nullopt, {}};
    if (ad.unitId.empty()) {
        timer.loadError = AdError{AdErrorCode::InvalidRequest, "The ad unit id is empty."};
        AddTimer(std::move(timer));
        return;
    }
    // The numbers are drawn even in test mode, so a load uses up the same part of the random
    // sequence either way. With the default times, a draw of 0.5 gives 0.3 + 0.5 * 1.5 = 1.05
    // seconds.
    const double latency =
        config_.minLoadSeconds + Uniform() * (config_.maxLoadSeconds - config_.minLoadSeconds);
    const bool filled = Uniform() < config_.fillRate;
    const std::uint64_t look = random_();
    const std::uint64_t icon = random_();
    if (config_.testMode) {
        timer.due = now;
    } else {
        timer.due = After(now, latency);
        if (!filled) {
            timer.loadError = AdError{AdErrorCode::NoFill, "No fill."};
        }
    }
    ad.pendingCreative = MakeHouseAdCreative(ad.format, look, icon, config_.iconNames);
    ad.pendingCreative.testAd = testDevice_;
    AddTimer(std::move(timer));
}

// A refused show leaves the ad's state alone, so one turned away because another is on screen
// stays loaded and can be shown later. Banners are ignored here; SetBannerHidden controls them.
void HouseAdCore::Show(HouseAdId id) {
    const std::lock_guard lock(mutex_);
    const AdClock::TimePoint now = clock_->Now();
    FireDueTimers(now);
    const Record record = Find(id);
    if (!record) {
        Log::Warning("House ads: a destroyed ad was asked to show");
        return;
    }
    AdRecord& ad = *record;
    if (ad.format == AdFormat::Banner) {
        return;
    }
    if (ad.state != AdState::Loaded) {
        QueueEvent(record, &AdEvents::failedToShow,
                   AdError{AdErrorCode::NotReady, "The ad is not loaded."});
        return;
    }
    if (presented_) {
        QueueEvent(record, &AdEvents::failedToShow,
                   AdError{AdErrorCode::AlreadyShowing, "Another full-screen ad is on screen."});
        return;
    }
    // A failure is decided now but told only when the opening time is over. The ad holds the
    // screen from this point, so another Show() is refused during the opening too.
    const bool fails = Uniform() < config_.showFailureRate;
    ++ad.generation;
    ad.state = AdState::Opening;
    ad.failsToShow = fails && !config_.testMode;
    ad.rewardEarned = false;
    presented_ = record;
    AddTimer(Timer{After(now, config_.openSeconds),
                   0,
                   TimerKind::OpenDone,
                   record,
                   ad.generation,
                   std::nullopt,
                   {}});
}

void HouseAdCore::SetBannerHidden(HouseAdId id, bool hidden) {
    const std::lock_guard lock(mutex_);
    FireDueTimers(clock_->Now());
    const Record record = Find(id);
    if (!record || record->format != AdFormat::Banner) {
        return;
    }
    record->bannerHidden = hidden;
    // Each load counts one impression at most: hiding the banner and showing it again adds none
    // until Load() clears the flag.
    if (!hidden && record->state == AdState::Loaded && !record->bannerImpressionSent) {
        record->bannerImpressionSent = true;
        QueueEvent(record, &AdEvents::impression);
        QueueEvent(record, &AdEvents::paid,
                   AdValue{config_.paidCurrencyCode, config_.paidValueMicros});
    }
}

bool HouseAdCore::IsLoaded(HouseAdId id) {
    const std::lock_guard lock(mutex_);
    FireDueTimers(clock_->Now());
    const Record record = Find(id);
    return record && record->state == AdState::Loaded;
}

void HouseAdCore::Destroy(HouseAdId id) {
    std::unique_lock lock(mutex_);
    const Record record = Find(id);
    if (record) {
        DestroyLocked(lock, record);
    }
}

// The caller's own pointer keeps the record alive after it leaves ads_. Timers for the ad stay
// queued, and Fire() drops them when it sees the destroyed flag.
void HouseAdCore::DestroyLocked(std::unique_lock<std::mutex>& lock, const Record& record) {
    record->destroyed = true;
    ads_.erase(record->id);
    if (presented_ == record) {
        presented_.reset();
    }
    std::erase_if(raises_, [&](const Raise& raise) { return raise.ad == record; });
    // Waits for a running listener of this ad to return. On the worker that listener may be the
    // caller itself, and the wait would never end. For the same reason a listener must not block
    // on a thread that is destroying its ad.
    if (!OnWorker()) {
        changed_.wait(lock, [&] { return raisingAd_ != record.get(); });
    }
}

// Lets go of an ad without cutting off its show: one that is opening or on screen is only marked,
// and EndShow erases it later. An idle, loading or loaded ad is destroyed at once, queued events
// included.
void HouseAdCore::Release(HouseAdId id) {
    std::unique_lock lock(mutex_);
    const Record record = Find(id);
    if (!record) {
        return;
    }
    if (record->state == AdState::Opening || record->state == AdState::OnScreen) {
        record->released = true;
        return;
    }
    // A show that has just ended still owes its listeners "closed" or "failed to show", and the
    // game learns the outcome from it: the ad is forgotten as EndShow forgets a released one.
    if (record->state == AdState::Finished) {
        ads_.erase(record->id);
        return;
    }
    DestroyLocked(lock, record);
}

void HouseAdCore::Initialize(AdNetwork::InitCompletion onComplete) {
    const std::lock_guard lock(mutex_);
    if (stopping_) {
        return;
    }
    const AdClock::TimePoint now = clock_->Now();
    const double delay = initialized_ || config_.testMode ? 0.0 : config_.initializeSeconds;
    AddTimer(Timer{After(now, delay), 0, TimerKind::InitDone, nullptr, 0, std::nullopt,
                   std::move(onComplete)});
}

void HouseAdCore::SetRequestConfiguration(RequestConfiguration configuration) {
    const std::size_t refused = static_cast<std::size_t>(std::ranges::count_if(
        configuration.testDeviceIds, [](const std::string& id) { return !IsTestDeviceId(id); }));
    if (refused > 0) {
        Log::Warning("House ads: ignored " + std::to_string(refused) +
                     " test device id(s) that are neither SIMULATOR nor a 32-digit upper-case "
                     "hexadecimal device hash");
    }
    // The id must be well formed and also match this device. The result replaces the last one, so
    // a list without this device turns the test mark off for later loads.
    const bool testDevice = std::ranges::any_of(
        configuration.testDeviceIds,
        [&](const std::string& id) { return IsTestDeviceId(id) && id == config_.deviceId; });
    const std::lock_guard lock(mutex_);
    testDevice_ = testDevice;
}

void HouseAdCore::SetAppPausedDuringFullScreenAds(bool paused) {
    const std::lock_guard lock(mutex_);
    appPausedDuringFullScreenAds_ = paused;
}

bool HouseAdCore::AppPausedDuringFullScreenAds() {
    const std::lock_guard lock(mutex_);
    return appPausedDuringFullScreenAds_;
}

// Only recorded, the latest value per network, for Consent() to read back; the loads and shows
// here do not consult it.
void HouseAdCore::SetConsent(MediationNetwork network, ConsentStatus consent) {
    const std::lock_guard lock(mutex_);
    consent_[network] = consent;
}

ConsentStatus HouseAdCore::Consent(MediationNetwork network) {
    const std::lock_guard lock(mutex_);
    const auto found = consent_.find(network);
    return found == consent_.end() ? ConsentStatus::Unknown : found->second;
}

void HouseAdCore::SetAgeRestrictedUser(MediationNetwork network, bool restricted) {
    if (network != MediationNetwork::AppLovin) {
        Log::Warning("House ads: only AppLovin takes an age restriction; ignored");
        return;
    }
    const std::lock_guard lock(mutex_);
    ageRestricted_[network] = restricted;
}

bool HouseAdCore::AgeRestrictedUser(MediationNetwork network) {
    const std::lock_guard lock(mutex_);
    const auto found = ageRestricted_.find(network);
    return found != ageRestricted_.end() && found->second;
}

void HouseAdCore::InitializeMediationNetwork(MediationNetwork network) {
    const std::lock_guard lock(mutex_);
    mediationInitialized_[network] = true;
}

bool HouseAdCore::MediationNetworkInitialized(MediationNetwork network) {
    const std::lock_guard lock(mutex_);
    const auto found = mediationInitialized_.find(network);
    return found != mediationInitialized_.end() && found->second;
}

void HouseAdCore::SetSafeAreaWidthDp(int widthDp) {
    if (widthDp <= 0) {
        Log::Warning("House ads: a safe-area width of 0 or less was ignored");
        return;
    }
    const std::lock_guard lock(mutex_);
    safeAreaWidthDp_ = widthDp;
}

int HouseAdCore::SafeAreaWidthDp() {
    const std::lock_guard lock(mutex_);
    return safeAreaWidthDp_;
}

double HouseAdCore::CloseSeconds(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return config_.interstitialCloseSeconds;
        case AdFormat::AppOpen:
            return config_.appOpenCloseSeconds;
        case AdFormat::Banner:
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            return 0.0;
    }
    return 0.0;
}

// While the ad is opening, openedAt is not yet set for this show, so only a delay of 0 allows
// closing. Later the limit itself counts: opened at 10 s with a 2 s delay, the ad can close from
// 12 s on.
bool HouseAdCore::CanClose(const AdRecord& ad, AdClock::TimePoint now) const {
    const double delay = CloseSeconds(ad.format);
    if (ad.state == AdState::Opening) {
        return delay <= 0.0;
    }
    return now >= After(ad.openedAt, delay);
}

// Returns a copy, since the record may change once the mutex is released. The full times are
// reported during the opening and then count from openedAt: a 5 s reward on an ad opened at 10 s
// has 3 s left at 12 s.
std::optional<PresentedAd> HouseAdCore::Presented() {
    const std::lock_guard lock(mutex_);
    const AdClock::TimePoint now = clock_->Now();
    FireDueTimers(now);
    if (!presented_) {
        return std::nullopt;
    }
    const AdRecord& ad = *presented_;
    PresentedAd shown;
    shown.id = ad.id;
    shown.format = ad.format;
    shown.creative = ad.creative;
    shown.opened = ad.state == AdState::OnScreen;
    shown.rewardEarned = ad.rewardEarned;
    shown.canClose = CanClose(ad, now);
    if (IsRewarded(ad.format) && !ad.rewardEarned) {
        shown.rewardSecondsLeft =
            shown.opened ? SecondsBetween(now, After(ad.openedAt, config_.rewardedSeconds))
                         : config_.rewardedSeconds;
    }
    if (!shown.canClose) {
        shown.secondsUntilClosable =
            shown.opened ? SecondsBetween(now, After(ad.openedAt, CloseSeconds(ad.format)))
                         : CloseSeconds(ad.format);
    }
    return shown;
}

CloseResult HouseAdCore::ClosePresented() {
    const std::lock_guard lock(mutex_);
    const AdClock::TimePoint now = clock_->Now();
    FireDueTimers(now);
    if (!presented_) {
        return CloseResult::NothingOnScreen;
    }
    // Has to be a copy: EndShow takes a reference and resets presented_, so with presented_ itself
    // it would go on to read through a null pointer.
    const Record record = presented_;
    if (!CanClose(*record, now)) {
        return CloseResult::NotClosableYet;
    }
    EndShow(record);
    QueueEvent(record, &AdEvents::closed);
    return CloseResult::Closed;
}

void HouseAdCore::ClickPresented() {
    const std::lock_guard lock(mutex_);
    FireDueTimers(clock_->Now());
    if (presented_ && presented_->state == AdState::OnScreen) {
        QueueEvent(presented_, &AdEvents::clicked);
    }
}

std::vector<ShownBanner> HouseAdCore::ShownBanners() {
    const std::lock_guard lock(mutex_);
    FireDueTimers(clock_->Now());
    std::vector<ShownBanner> banners;
    for (const auto& [id, ad] : ads_) {
        if (ad->format == AdFormat::Banner && ad->state == AdState::Loaded && !ad->bannerHidden) {
            banners.push_back({ad->id, ad->creative, ad->bannerSize, ad->bannerPosition});
        }
    }
    // ads_ has no order of its own; ids grow with each Create(), so the banners come out in order
    // of creation.
    std::ranges::sort(banners, {}, &ShownBanner::id);
    return banners;
}

void HouseAdCore::ClickBanner(HouseAdId id) {
    const std::lock_guard lock(mutex_);
    FireDueTimers(clock_->Now());
    const Record record = Find(id);
    if (!record || record->format != AdFormat::Banner || record->state != AdState::Loaded ||
        record->bannerHidden) {
        return;
    }
    // A house banner's page is the store, outside the game: it opens and is back at once.
    QueueEvent(record, &AdEvents::clicked);
    QueueEvent(record, &AdEvents::opened);
    QueueEvent(record, &AdEvents::closed);
}

// Blocks until no event is queued or running and the next timer lies in the future. Timers are
// checked too, because after a time jump the worker may not yet have turned the due ones into
// events. Work that listeners add meanwhile is waited for as well, and a shutdown ends the wait.
void HouseAdCore::Settle() {
    if (OnWorker()) {
        Log::Error("House ads: a listener waited for the network to settle; it cannot");
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        return stopping_ || (raises_.empty() && !raising_ &&
                             (timers_.empty() || timers_.top().due > clock_->Now()));
    });
}

}  // namespace engine::services

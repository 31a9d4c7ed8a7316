/*
 * Notes the game's requests as lines of text and keeps a ScriptedAd for each ad made, shared with
 * the handle the game gets. The AdNetwork overrides record and store but raise nothing themselves.
 * A test finds an ad with Last and runs its listeners with Raise on its own thread; what they
 * queue in mainLoop_ waits for a drain. One mutex guards the records and the flags, and is not
 * held while a listener or the completion runs.
 */
#pragma once

// An ad network whose events the test raises, from whichever thread it likes, and which writes
// down every call the game makes of it: for the orders and races a real network may produce
// and the house ads never do.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/AdaptiveBannerSize.h"

namespace ads_testing {

using engine::services::AdEvents;
using engine::services::AdFormat;

// Shared ownership lets a test read `destroyed` and `shows` after the game has let go of its
// handle. Add fills format, unitId and events before the ad is published, and nothing here writes
// them again, so Raise can read `events` without the lock.
struct ScriptedAd {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    AdEvents events;
    bool loaded = false;
    bool destroyed = false;
    int shows = 0;
};

class ScriptedAdNetwork final : public engine::services::AdNetwork {
public:
    ~ScriptedAdNetwork() override { mainLoop_.Close(); }

    void Initialize(InitCompletion onComplete) override {
        Note("Initialize");
        const std::lock_guard lock(mutex_);
        // A second Initialize replaces the completion of the first.
        initCompletion_ = std::move(onComplete);
    }
    void SetRequestConfiguration(engine::services::RequestConfiguration configuration) override {
        std::string ids;
        for (const std::string& id : configuration.testDeviceIds) {
            // An id brings its own leading space, so two ids a and b give `SetRequestConfiguration
            // a b`, and an empty list gives the bare name.
            ids += " " + id;
        }
        Note("SetRequestConfiguration" + ids);
    }
    void SetAppPausedDuringFullScreenAds(bool paused) override {
        Note(std::string("SetAppPausedDuringFullScreenAds ") + (paused ? "true" : "false"));
    }
    void SetConsent(engine::services::MediationNetwork network,
                    engine::services::ConsentStatus consent) override {
        Note("SetConsent " + Name(network) +
             (consent == engine::services::ConsentStatus::Given ? " given" : " denied"));
    }
    void SetAgeRestrictedUser(engine::services::MediationNetwork network,
                              bool restricted) override {
        Note("SetAgeRestrictedUser " + Name(network) + (restricted ? " true" : " false"));
    }
    void InitializeMediationNetwork(engine::services::MediationNetwork network) override {
        Note("InitializeMediationNetwork " + Name(network));
    }
    std::unique_ptr<engine::services::BannerAd> CreateBanner(
        std::string unitId, engine::services::AdSize size,
        engine::services::BannerPosition /*position*/, AdEvents events) override {
        Note("CreateBanner " + unitId + " " + std::to_string(size.widthDp) + "x" +
             std::to_string(size.heightDp));
        return std::make_unique<Banner>(*this, Add(AdFormat::Banner, unitId, std::move(events)));
    }
    std::unique_ptr<engine::services::FullScreenAd> CreateInterstitial(std::string unitId,
                                                                       AdEvents events) override {
        return MakeFullScreen(AdFormat::Interstitial, std::move(unitId), std::move(events));
    }
    std::unique_ptr<engine::services::FullScreenAd> CreateRewarded(std::string unitId,
                                                                   AdEvents events) override {
        return MakeFullScreen(AdFormat::Rewarded, std::move(unitId), std::move(events));
    }
    std::unique_ptr<engine::services::FullScreenAd> CreateRewardedInterstitial(
        std::string unitId, AdEvents events) override {
        return MakeFullScreen(AdFormat::RewardedInterstitial, std::move(unitId), std::move(events));
    }
    std::unique_ptr<engine::services::FullScreenAd> CreateAppOpen(
        std::string unitId, engine::services::ScreenOrientation /*orientation*/,
        AdEvents events) override {
        return MakeFullScreen(AdFormat::AppOpen, std::move(unitId), std::move(events));
    }
    engine::services::AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const override {
        // Uses the shared size rule instead of a fixed height, so the banner size in the recorded
        // calls follows from SafeAreaWidthDp.
        return engine::services::AnchoredAdaptiveBannerSize(widthDp);
    }
    int SafeAreaWidthDp() const override { return 360; }
    engine::services::MainLoopDispatcher& MainLoop() override { return mainLoop_; }

    // What the game asked, in order.
    std::vector<std::string> Calls() const {
        const std::lock_guard lock(mutex_);
        // A copy made under the lock, so a test can compare it while other threads go on noting
        // calls.
        return calls_;
    }
    std::size_t CallCount(const std::string& prefix) const {
        const std::lock_guard lock(mutex_);
        // Matches at the start of the line only: `Create` counts `Create interstitial ...` and
        // `CreateBanner ...` alike, while `Create rewarded rewarded-unit` narrows it to one unit.
        return static_cast<std::size_t>(std::ranges::count_if(
            calls_, [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    // The last ad of `format` made, or null.
    std::shared_ptr<ScriptedAd> Last(AdFormat format) const {
        const std::lock_guard lock(mutex_);
        // Destroyed ads stay in the list, so the newest match may be one the game has already
        // destroyed.
        for (auto ad = ads_.rbegin(); ad != ads_.rend(); ++ad) {
            if ((*ad)->format == format) {
                return *ad;
            }
        }
        return nullptr;
    }

    // The test's side: the network's events, on the calling thread.
    void CompleteInitialization() {
        // Copied under the lock and called after it, because a completion that calls back into the
        // network would lock the same mutex again. Initialize must have come first, or there is
        // nothing to call.
        InitCompletion completion;
        {
            const std::lock_guard lock(mutex_);
            completion = initCompletion_;
        }
        completion({});
    }
    void Loaded(const std::shared_ptr<ScriptedAd>& ad) {
        {
            const std::lock_guard lock(mutex_);
            // Set before the raise, so a listener that asks IsLoaded already gets true.
            ad->loaded = true;
        }
        Raise(ad, &AdEvents::loaded);
    }
    // `listener` is a pointer to a member of AdEvents, so one template serves them all: `closed`
    // goes with no values, `paid` with an AdValue. An unset listener and a destroyed ad are passed
    // over in silence. Destroyed gives the lock back before the call, which leaves the listener
    // free to call the network.
    template <typename Listener, typename... Values>
    void Raise(const std::shared_ptr<ScriptedAd>& ad, Listener AdEvents::*listener,
               Values... values) {
        const auto& call = ad->events.*listener;
        if (call && !Destroyed(ad)) {
            call(values...);
        }
    }

private:
    class Banner final : public engine::services::BannerAd {
    public:
        Banner(ScriptedAdNetwork& network, std::shared_ptr<ScriptedAd> ad)
            : network_(network), ad_(std::move(ad)) {}
        void Load(const engine::services::AdRequest& request) override {
            // Notes the first keyword, not the unit id. The request must carry at least one, as
            // front() needs a non-empty list.
            network_.Note("Load Banner " + request.keywords.front());
        }
        void Show() override {}
        void Hide() override {}
        void Destroy() override { network_.Destroy(*ad_); }
        bool IsLoaded() const override { return network_.IsLoaded(*ad_); }
        engine::services::AdSize Size() const override { return {}; }

    private:
        ScriptedAdNetwork& network_;
        std::shared_ptr<ScriptedAd> ad_;
    };

    class FullScreen final : public engine::services::FullScreenAd {
    public:
        FullScreen(ScriptedAdNetwork& network, std::shared_ptr<ScriptedAd> ad)
            : network_(network), ad_(std::move(ad)) {}
        AdFormat Format() const override { return ad_->format; }
        // Loading leaves a note and nothing more; the ad counts as loaded once the test calls
        // Loaded.
        void Load(const engine::services::AdRequest& /*request*/) override {
            network_.Note("Load " + std::string(ToString(ad_->format)) + " " + ad_->unitId);
        }
        void Show() override {
            // Note locks the mutex itself, so it has to finish before the lock below is taken;
            // inside that lock the thread would block on itself.
            network_.Note("Show " + std::string(ToString(ad_->format)));
            const std::lock_guard lock(network_.mutex_);
            ++ad_->shows;
            // A shown ad is used up, so IsLoaded answers false from here on.
            ad_->loaded = false;
        }
        void Destroy() override { network_.Destroy(*ad_); }
        bool IsLoaded() const override { return network_.IsLoaded(*ad_); }

    private:
        // A plain reference: the network must outlive the handles, which call it even when they
        // are destroyed by the game.
        ScriptedAdNetwork& network_;
        std::shared_ptr<ScriptedAd> ad_;
    };

    static std::string Name(engine::services::MediationNetwork network) {
        switch (network) {
            case engine::services::MediationNetwork::UnityAds:
                return "UnityAds";
            case engine::services::MediationNetwork::AppLovin:
                return "AppLovin";
            case engine::services::MediationNetwork::IronSource:
                return "IronSource";
        }
        // Reached only by a value outside the three named above.
        return "?";
    }
    void Note(std::string call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::shared_ptr<ScriptedAd> Add(AdFormat format, std::string unitId, AdEvents events) {
        auto ad = std::make_shared<ScriptedAd>();
        ad->format = format;
        ad->unitId = std::move(unitId);
        ad->events = std::move(events);
        // The ad is filled in before the lock, since no other thread can see it until it is in the
        // list.
        const std::lock_guard lock(mutex_);
        ads_.push_back(ad);
        return ad;
    }
    std::unique_ptr<engine::services::FullScreenAd> MakeFullScreen(AdFormat format,
                                                                   std::string unitId,
                                                                   AdEvents events) {
        Note("Create " + std::string(ToString(format)) + " " + unitId);
        return std::make_unique<FullScreen>(*this, Add(format, unitId, std::move(events)));
    }
    void Destroy(ScriptedAd& ad) {
        const std::lock_guard lock(mutex_);
        // Only marks the record. It stays in ads_ for the test to look at, and Raise falls silent
        // for it.
        ad.destroyed = true;
    }
    bool Destroyed(const std::shared_ptr<ScriptedAd>& ad) const {
        const std::lock_guard lock(mutex_);
        return ad->destroyed;
    }
    bool IsLoaded(const ScriptedAd& ad) const {
        const std::lock_guard lock(mutex_);
        return ad.loaded;
    }

    // Mutable so that const queries can lock it. It is not recursive: code that holds it must not
    // call Note, Destroyed, IsLoaded or another method that locks.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::shared_ptr<ScriptedAd>> ads_;
    InitCompletion initCompletion_;
    engine::services::MainLoopDispatcher mainLoop_;
};

}  // namespace ads_testing

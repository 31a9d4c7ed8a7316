#pragma once

// The studio's own ads behind the ad network interface, for desktop and headless builds. One
// worker thread of its own performs the loads and raises every listener. Loads fill after a
// latency drawn from the config's range, at its fill rate; shows fail at its failure rate; a
// seed makes every draw repeat. In test mode every request fills at once.
//
// A full-screen ad on screen waits for its frontend: the window draws Presented() and calls
// ClosePresented() on the player's tap; a headless run resolves it by policy
// (HeadlessAdResolver.h). A rewarded ad's reward comes when its countdown ends; closing it
// before then loses the reward. Shown banners are listed for the frontend to draw.
//
// With a ManualAdClock, ad time moves only with the clock; Settle() then waits until every
// listener due by now has run, so a frame loop can advance the clock, settle, and drain.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/HouseAdConfig.h"
#include "platform/services/ads/HouseAdPresentation.h"

namespace engine::services {

class HouseAdCore;

class HouseAdNetwork final : public AdNetwork {
public:
    // A null clock is real time. Bad config values are logged and replaced.
    explicit HouseAdNetwork(HouseAdConfig config, std::shared_ptr<AdClock> clock = nullptr);
    // Closes the main loop's queue and stops the worker: no listener runs after this, and
    // nothing queued for the main loop. Not from one of its listeners.
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(InitCompletion onComplete) override;
    void SetRequestConfiguration(RequestConfiguration configuration) override;
    void SetAppPausedDuringFullScreenAds(bool paused) override;
    void SetConsent(MediationNetwork network, ConsentStatus consent) override;
    void SetAgeRestrictedUser(MediationNetwork network, bool restricted) override;
    void InitializeMediationNetwork(MediationNetwork network) override;

    std::unique_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size, BannerPosition position,
                                           AdEvents events) override;
    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unitId, AdEvents events) override;
    std::unique_ptr<FullScreenAd> CreateRewarded(std::string unitId, AdEvents events) override;
    std::unique_ptr<FullScreenAd> CreateRewardedInterstitial(std::string unitId,
                                                             AdEvents events) override;
    std::unique_ptr<FullScreenAd> CreateAppOpen(std::string unitId, ScreenOrientation orientation,
                                                AdEvents events) override;

    AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const override;
    int SafeAreaWidthDp() const override;
    MainLoopDispatcher& MainLoop() override { return mainLoop_; }

    // The frontend, on the main thread.
    std::optional<PresentedAd> Presented() const;
    CloseResult ClosePresented();
    void ClickPresented();
    std::vector<ShownBanner> ShownBanners() const;
    void ClickBanner(HouseAdId id);
    // The window's safe-area width, when it changes.
    void SetSafeAreaWidthDp(int widthDp);
    bool AppPausedDuringFullScreenAds() const;

    // What the game passed on, for tests and the debug view.
    ConsentStatus Consent(MediationNetwork network) const;
    bool AgeRestrictedUser(MediationNetwork network) const;
    bool MediationNetworkInitialized(MediationNetwork network) const;

    // Main thread. Waits until the worker has raised every listener due by the clock's time.
    void Settle();

private:
    std::unique_ptr<FullScreenAd> CreateFullScreen(AdFormat format, std::string unitId,
                                                   AdEvents events);

    MainLoopDispatcher mainLoop_;
    std::shared_ptr<HouseAdCore> core_;
};

}  // namespace engine::services

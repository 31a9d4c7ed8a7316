#pragma once

// What the game's ad client needs of an ad network: initialise it, set consent and the request
// configuration, and create, load, show and destroy ads of each format. A phone build puts the
// real network's SDK behind this; the desktop and headless builds use the studio's house ads.
//
// Threads: every listener (AdEvents, the initialisation completion) is raised on the network's
// own thread, as the real SDKs do. The operations below are meant for the main thread; they are
// safe from a listener too. Work for the game goes to the network's MainLoop(), which the app
// drains once a frame.
// After an ad's Destroy() returns, none of its listeners runs again. Dropping an ad destroys it,
// except a full-screen ad on screen: it finishes its show (closed still comes) and is then freed.
// Listeners are freed on either thread once their ad is gone: what they capture must not call
// the network from its destructor.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdTypes.h"
#include "platform/services/ads/MainLoopDispatcher.h"

namespace engine::services {

class BannerAd {
public:
    virtual ~BannerAd() = default;

    // Raises loaded or failedToLoad later. A loaded banner is shown unless Hide() was called.
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual AdSize Size() const = 0;
};

// An interstitial, rewarded, rewarded interstitial or app-open ad.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat Format() const = 0;
    // Raises loaded or failedToLoad later.
    virtual void Load(const AdRequest& request) = 0;
    // Raises opened (then impression, paid, and for rewarded formats earnedReward) and closed,
    // or failedToShow; showing an ad that is not loaded fails to show.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // True after a successful load, false again once shown.
    virtual bool IsLoaded() const = 0;
};

class AdNetwork {
public:
    using InitCompletion = std::function<void(const InitializationStatus&)>;

    virtual ~AdNetwork() = default;

    // Raises onComplete once the network is ready; loads may be made before that.
    virtual void Initialize(InitCompletion onComplete) = 0;
    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    // The iOS option: the game pauses while a full-screen ad is on screen.
    virtual void SetAppPausedDuringFullScreenAds(bool paused) = 0;

    virtual void SetConsent(MediationNetwork network, ConsentStatus consent) = 0;
    // Only AppLovin takes it.
    virtual void SetAgeRestrictedUser(MediationNetwork network, bool restricted) = 0;
    virtual void InitializeMediationNetwork(MediationNetwork network) = 0;

    virtual std::unique_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                                   BannerPosition position, AdEvents events) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unitId,
                                                             AdEvents events) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateRewarded(std::string unitId, AdEvents events) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateRewardedInterstitial(std::string unitId,
                                                                     AdEvents events) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateAppOpen(std::string unitId,
                                                        ScreenOrientation orientation,
                                                        AdEvents events) = 0;

    // The anchored adaptive banner for a portrait screen of this width.
    virtual AdSize PortraitAnchoredAdaptiveBannerSize(int widthDp) const = 0;
    // The width of the screen inside its safe area (notches, rounded corners).
    virtual int SafeAreaWidthDp() const = 0;

    // Where listeners hand their work to the game's main loop; closed with the network.
    virtual MainLoopDispatcher& MainLoop() = 0;
};

}  // namespace engine::services

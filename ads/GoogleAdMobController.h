#pragma once

// The only component that talks to the ad network: it requests and shows the banner,
// interstitial, rewarded, rewarded interstitial and app-open ads, passes the player's consent on
// to the mediation networks, and hands the rewarded outcome to the ad facade. The network raises
// its events on a thread of its own; the listener lists are raised there (see AdEventList.h),
// and every step that touches the game runs on the main loop the next frame, through the
// network's main-loop queue. Debug aids: a status line and a frames-per-second meter.
//
// Nothing is requested or shown until the player's consent is on record ("ConsentPopUp" 1 or
// more) and the network has reported that it is ready. Each rewarded ad shown ends in exactly one
// outcome, whatever its "closed" and "failed to show" events do.
//
// With no ad network in the run (tests, tools) the component logs once and does nothing.

#include <memory>
#include <string>

#include "ads/AdEventList.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/services/ads/AdNetwork.h"

namespace engine {
class Text;
}

class GoogleAdMobController : public engine::Behaviour {
public:
    GoogleAdMobController();
    ~GoogleAdMobController() override;
    GoogleAdMobController(const GoogleAdMobController&) = delete;
    GoogleAdMobController& operator=(const GoogleAdMobController&) = delete;

    std::unique_ptr<engine::services::BannerAd> bannerView;
    std::unique_ptr<engine::services::FullScreenAd> interstitialAd;
    std::unique_ptr<engine::services::FullScreenAd> rewardedAd;
    float deltaTime = 0.0F;

    AdEventList OnAdLoadedEvent;
    AdEventList OnAdFailedToLoadEvent;
    AdEventList OnAdOpeningEvent;
    AdEventList OnAdFailedToShowEvent;
    AdEventList OnUserEarnedRewardEvent;
    AdEventList OnAdClosedEvent;

    bool showFpsMeter = true;
    engine::Ref<engine::Text> fpsMeter;
    engine::Ref<engine::Text> statusText;

    std::string android_Banner;
    std::string ios_Banner;
    std::string andriod_Interstitial;
    std::string ios_Interstitial;
    std::string andriod_Rewarded;
    std::string ios_Rewarded;
    std::string andriod_Rewarded_Interstitial;
    std::string ios_Rewarded_Interstitial;

    bool earnedReward = false;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void Initialize();
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void CasheInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void CasheRewardedVideo();
    void CasheAds();
    bool HasSRewardedVideo() const;
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    void Consent(bool value);
    void RestrictAge(bool value);

    // The fields the network's thread changes, read safely.
    bool isShowingAppOpenAd() const;
    bool HasAppOpenAd() const;
    bool HasRewardedInterstitialAd() const;

private:
    struct Shared;
    struct RewardedShow;

    engine::services::AdRequest CreateAdRequest() const;
    void HandleInitCompleteAction(const engine::services::InitializationStatus& status);
    void InitCompleteStep();
    void EarnedStep(RewardedShow& show);
    void RewardedClosedStep(RewardedShow& show);
    void FailedToShowStep(RewardedShow& show);
    void ForgetAppOpenAd(const engine::services::FullScreenAd* shown);
    // Consent on record and the network ready.
    bool CanRequest() const;
    void SetStatus(const std::string& text);
    void UpdateFpsMeter();

    engine::services::AdNetwork* network_ = nullptr;
    engine::services::DispatchToken alive_;
    std::shared_ptr<Shared> shared_;
    bool networkReady_ = false;
};

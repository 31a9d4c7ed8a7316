#pragma once

// What the game's ad facade needs of the ad network client. The client component that talks to
// the ad network implements it; until it is in the scene, the facade's reference stays unset.

#include "platform/engine/core/Behaviour.h"

class GoogleAdMobController : public engine::Behaviour {
public:
    virtual void Initialize() = 0;
    virtual void CasheAds() = 0;
    virtual void RequestBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual bool HasSRewardedVideo() = 0;
    virtual void ShowRewardedAd() = 0;

protected:
    GoogleAdMobController() = default;
};

#pragma once

// The game's only way to advertising. Nothing is requested or shown before the ad network has
// reported that it is ready (`isAdsInitialize`); a rewarded ad's outcome goes back, as the
// message "CollectReward" or "SkipReward", to the object that asked for it. Without an ad network
// client every call is a safe no-op.

#include "gamekit/ExecutionOrder.h"
#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"

class GoogleAdMobController;

class AdsManager : public Singleton<AdsManager> {
public:
    static inline const ExecutionOrderAttribute executionOrder{eExecutionOrderBase::AdsManager};

    engine::Ref<GoogleAdMobController> admobscript;
    bool isAdsInitialize = false;
    engine::Ref<engine::GameObject> rewardObj;

    // Backed by the persistent "IsAdsFree" (1: ads free).
    int isAdsFree() const;
    void SetIsAdsFree(int value);

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void InitAds();
    void RequestAds();
    void RequestBanner();
    void ShowInterstitial();
    bool HasRewardedVideo();
    void ShowRewardedVideo();
    void ShowAdmobRewardedVideo();
    void CollectReward();
    void OnSkipReward();
    void SetAdsFree();
    void ActiveAds();

private:
    // The client, when there is one.
    GoogleAdMobController* Client() const;
};

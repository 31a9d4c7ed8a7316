/*
 * Forwards the game's ad calls to the network client and passes a rewarded ad's outcome to the
 * object in rewardObj. Ordinary requests go on only once the client has set isAdsInitialize at the
 * end of the start-up that InitAds begins. The client then applies its own checks for consent and
 * a loaded ad, so a call that passes here may still show nothing.
 */
#include "ads/AdsManager.h"

#include "ads/GoogleAdMobController.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"

int AdsManager::isAdsFree() const {
    return Prefs::Read(PrefKeys::IsAdsFree);
}

void AdsManager::SetIsAdsFree(int value) {
    Prefs::Write(PrefKeys::IsAdsFree, value);
}

void AdsManager::Operations(engine::OperationTable& table) {
    table.Add("ShowInterstitial", &AdsManager::ShowInterstitial);
    table.Add("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    table.Add("ShowAdmobRewardedVideo", &AdsManager::ShowAdmobRewardedVideo);
    table.Add("SetAdsFree", &AdsManager::SetAdsFree);
    table.Add("ActiveAds", &AdsManager::ActiveAds);
}

void AdsManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("admobscript", admobscript);
}

GoogleAdMobController* AdsManager::Client() const {
    return admobscript.get();
}

void AdsManager::InitAds() {
    if (GoogleAdMobController* client = Client()) {
        client->Initialize();
    }
}

void AdsManager::RequestAds() {
    if (GoogleAdMobController* client = Client(); client != nullptr && isAdsInitialize) {
        client->CasheAds();
    }
}

void AdsManager::RequestBanner() {
    if (GoogleAdMobController* client = Client(); client != nullptr && isAdsInitialize) {
        client->RequestBannerAd();
    }
}

void AdsManager::ShowInterstitial() {
    if (GoogleAdMobController* client = Client(); client != nullptr && isAdsInitialize) {
        client->ShowInterstitialAd();
    }
}

bool AdsManager::HasRewardedVideo() {
    GoogleAdMobController* client = Client();
    return client != nullptr && isAdsInitialize && client->HasSRewardedVideo();
}

void AdsManager::ShowRewardedVideo() {
    if (HasRewardedVideo()) {
        Client()->ShowRewardedAd();
    }
}

// Does not look at isAdsInitialize; the client itself turns the call down when it has no ad or no
// consent.
void AdsManager::ShowAdmobRewardedVideo() {
    if (GoogleAdMobController* client = Client()) {
        client->ShowRewardedAd();
    }
}

// The receiver is read when the outcome arrives, not when the ad starts, so rewardObj must stay
// set until then.
void AdsManager::CollectReward() {
    if (engine::GameObject* receiver = rewardObj.get()) {
        receiver->SendMessage("CollectReward");
    }
}

void AdsManager::OnSkipReward() {
    if (engine::GameObject* receiver = rewardObj.get()) {
        receiver->SendMessage("SkipReward");
    }
}

void AdsManager::SetAdsFree() {
    if (GoogleAdMobController* client = Client()) {
        client->DestroyBannerAd();
    }
    SetIsAdsFree(1);
}

// Until isAdsInitialize is set just the stored flag changes; the client requests its first ads
// itself once it is ready.
void AdsManager::ActiveAds() {
    SetIsAdsFree(0);
    RequestAds();
    RequestBanner();
}

/*
 * Moves the record held by ZORV_Settings into Prefs and then starts the ad network. Start picks
 * one of two paths by the stored Initiilzed flag: FirstRun waits for the download and the consent,
 * the other path runs straight through. On both, GetRemoteSettings comes before InitAds, so that
 * the ids are in Prefs when the ads start. The link methods ask ZORV_Settings at the moment of the
 * call.
 */
#include "promo/ZORV_Ads.h"

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Application.h"

namespace {

constexpr double kConsentCheckSeconds = 0.1;

}  // namespace

void ZORV_Ads::Operations(engine::OperationTable& table) {
    table.Add("ShowNewGameAd", &ZORV_Ads::ShowNewGameAd);
    table.Add("OpenByFunction", &ZORV_Ads::OpenByFunction);
}

void ZORV_Ads::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("ZORV_Settings_instance", ZORV_Settings_instance);
    v.Field("gameName", gameName);
    v.Field("gameStoreLink", gameStoreLink);
    v.Field("isAdLoaded", isAdLoaded);
    v.Field("currentAdIndex", currentAdIndex);
    v.Field("targeted_Apps", targeted_Apps);
}

void ZORV_Ads::Start() {
    Singleton::Start();
    if (Prefs::Read(PrefKeys::Initiilzed) == 0) {
        StartRoutine(FirstRun());
        return;
    }
    GetRemoteSettings();
    InitAds();
}

engine::Routine ZORV_Ads::FirstRun() {
    for (;;) {
        const ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
        // Read before the wait, so a ready result still lets this frame end; with the wait after
        // the loop, two frame ends pass before the record is used.
        const bool ready = settings != nullptr && settings->isInitialized;
        co_await engine::EndOfFrame();
        if (ready) {
            break;
        }
    }
    co_await engine::EndOfFrame();
    GetRemoteSettings();
    // Ids and rate link are already stored while the player decides; only the ads wait for
    // consent.
    while (Prefs::Read(PrefKeys::ConsentPopUp) < 1) {
        co_await engine::WaitForSeconds(kConsentCheckSeconds);
    }
    // Set after consent, so a launch that ends earlier takes the first-run path again.
    Prefs::Write(PrefKeys::Initiilzed, 1);
    InitAds();
}

void ZORV_Ads::InitAds() {
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->InitAds();
    }
}

void ZORV_Ads::GetRemoteSettings() {
    // Has to run first: on a launch without a finished download it makes ZORV_Settings load the
    // cache file, and GetRateGameLink finds nothing until a record is loaded.
    GetRemoteValues();
    ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
    const std::string link = settings != nullptr ? settings->GetRateGameLink() : std::string();
    // No record, or the game missing from its own list: the rate link stays as it was.
    if (!link.empty()) {
        Prefs::Write(PrefKeys::RateURL, link);
    }
}

void ZORV_Ads::GetRemoteValues() {
    ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
    const std::optional<ZORV_Kit::RemoteSettings_ZORV> remote =
        settings != nullptr ? settings->GetRemoteSettings() : std::nullopt;
    if (!remote) {
        return;
    }
    remote_set_ = *remote;
    Prefs::Write(PrefKeys::AndriodAppId, remote_set_.admobGPAppID);
    Prefs::Write(PrefKeys::IosAppId, remote_set_.admobIOSAppID);
    Prefs::Write(PrefKeys::AndriodBanner, remote_set_.admobGPBanner);
    Prefs::Write(PrefKeys::IosBanner, remote_set_.admobIOSBanner);
    Prefs::Write(PrefKeys::AndriodInterstitial, remote_set_.admobGPInterstitial);
    Prefs::Write(PrefKeys::IosInterstitial, remote_set_.admobIOSInterstitial);
    Prefs::Write(PrefKeys::AndroidRewarded, remote_set_.admobGPRewarded);
    Prefs::Write(PrefKeys::IosRewarded, remote_set_.admobIOSRewarded);
    Prefs::Write(PrefKeys::Andriod_UAds, remote_set_.unityAdsGP);
    Prefs::Write(PrefKeys::Ios_UAds, remote_set_.unityAdsIOS);
}

std::string ZORV_Ads::NewGameLink() {
    const ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
    return settings != nullptr ? settings->GetNewGameAdLink() : std::string();
}

void ZORV_Ads::ShowNewGameAd() {
    ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
    // Needs the download finished in this run; a record from the cache file is not enough, unlike
    // for OpenByFunction below.
    if (settings != nullptr && settings->isInitialized) {
        settings->ShowNewGameAd();
    }
}

void ZORV_Ads::OpenByFunction() {
    const ZORV_Kit::ZORV_Settings* settings = ZORV_Settings_instance.get();
    const std::string link = settings != nullptr ? settings->GetRateGameLink() : std::string();
    if (!link.empty()) {
        engine::Application::OpenURL(link);
    }
}

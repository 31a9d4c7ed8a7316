#pragma once

// The game's side of the remote settings: copies the downloaded ad unit ids into the keys the ad
// network client reads, remembers the game's own store link as the rate-us link ("RateURL") and
// starts the ads. On the first launch that waits for a complete download and for the player's
// consent; every later launch ("Initiilzed" 1) starts them at once from the cache file. When
// there is no record to copy from, the keys and "RateURL" keep what they held.

#include <string>
#include <vector>

#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "promo/ZORV_Settings.h"

class ZORV_Ads : public Singleton<ZORV_Ads> {
public:
    engine::Ref<ZORV_Kit::ZORV_Settings> ZORV_Settings_instance;
    // The settings last applied.
    ZORV_Kit::RemoteSettings_ZORV remote_set_;
    // Kept for the scene data; nothing reads them.
    ZORV_Kit::RemoteSettings_ZORV data;
    std::string gameName;
    std::string gameStoreLink;
    bool isAdLoaded = false;
    int currentAdIndex = 0;
    std::vector<std::string> targeted_Apps;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void GetRemoteSettings();
    void GetRemoteValues();
    std::string NewGameLink();
    void ShowNewGameAd();
    void OpenByFunction();

private:
    engine::Routine FirstRun();
    void InitAds();
};

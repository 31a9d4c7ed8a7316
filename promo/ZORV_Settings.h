#pragma once

// The maker's remote data for this game. Each time it is enabled it downloads, one after the
// other, this game's remote settings, the creative group they name and the maker's apps list,
// writes the three to the cache file and answers from that copy (remote settings, store links).
// Once the chain has succeeded it also keeps a small queue of cross-promotion entries filled in
// the background: every 3 s (10 s while the queue is full) the next game of the rotation has
// one of its pictures downloaded and decoded off the main thread.
//
// Everything downloaded is outside input: names go into addresses only percent-encoded and never
// as a folder, pictures only come over the web (or from files when the list itself is a file)
// and are decoded within the decoder's caps, and each fetch has a time limit, so a server that
// never answers ends the chain. Enabling it again while a chain runs stops the older chain, so
// two never write one cache.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "promo/ZORV_Settings_Data.h"
#include "promo/ZorvRecords.h"

namespace ZORV_Kit {

class ZORV_Settings : public engine::Behaviour {
public:
    std::string error_;
    // "none" until a chain ends; then "true" after a complete chain, "false" after a failure.
    std::string isInitializing = "none";
    ZORV_Settings_Data* zORV_Settings_ = nullptr;
    bool isInitialized = false;
    std::shared_ptr<const engine::services::DecodedImage> texture_;
    ZORV_Data zORV_Data_;
    std::deque<Ad_Details_Loaded> iconCached_Ads;
    int maxLimit_IconCached_Ads = 5;
    // The cache file's record as read back; shared, so a list taken from it outlives a newer copy.
    std::shared_ptr<ZORV_Data> file_Data_Loaded;
    // The promoted games: the creative group's list inside file_Data_Loaded itself; null until
    // built.
    std::shared_ptr<std::vector<std::string>> targeted_Apps;
    std::string newGame;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    std::optional<RemoteSettings_ZORV> GetRemoteSettings();
    std::string GetRateGameLink() const;
    std::string GetGameName() const;
    std::optional<ZORV_Data> GetData_ZORV() const;

    void CacheAllAds();
    void CacheIconAd();
    bool IsAdValid(int index_);
    void GetTargetedAdsList();
    engine::Routine LoadImage(AppData_Struct app);
    std::optional<Ad_Details_Loaded> GetIconGameAd();
    void ShowNewGameAd();
    std::string GetNewGameAdLink() const;

private:
    engine::Routine DownloadChain();
    // False when the chain must end; the failure is recorded and logged.
    bool Parse(const std::string& logicalName, const std::string& text, std::string& nextUrl);
    void DownloadFailed(const std::string& logicalName, const std::string& errorText);
    void ParseFailed(const std::string& reason);
    void ImageFailed(std::string error, const std::string& reason);

    engine::RoutineHandle chain_;
    bool iconLoopRunning_ = false;
};

}  // namespace ZORV_Kit

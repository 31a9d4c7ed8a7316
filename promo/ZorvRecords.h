#pragma once

// The records of the maker's remote data: this game's remote settings, the creative group (the
// maker's games to promote, per store) and the apps list. Their field names are also the keys
// of the downloaded JSON texts and of the cache file.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/web/ImageDecoder.h"

namespace ZORV_Kit {

struct RemoteSettings_ZORV {
    std::string unityAdsIOS;
    std::string unityAdsGP;
    std::string admobIOSAppID;
    std::string admobIOSInterstitial;
    std::string admobIOSRewarded;
    std::string admobIOSBanner;
    std::string admobIOSNative;
    std::string admobGPAppID;
    std::string admobGPInterstitial;
    std::string admobGPRewarded;
    std::string admobGPBanner;
    std::string admobGPNative;
    std::string creativeGroup;
};

struct CreativeGroup {
    std::vector<std::string> appNames_GP;
    std::vector<std::string> appNames_IOS;
};

struct AppData_Struct {
    std::string name;
    std::string playStoreLink;
    std::string appStoreLink;
    std::vector<std::string> imageUrls;
};

struct AppsList {
    std::vector<AppData_Struct> gameList;
};

struct ZORV_Data {
    RemoteSettings_ZORV remoteSettings_ZORV;
    AppsList appsList;
    CreativeGroup creativeGroup;
};

// One cross-promotion entry ready to show.
struct Ad_Details_Loaded {
    std::string label;
    std::string appURL;
    std::shared_ptr<const engine::services::DecodedImage> texture;
};

// Each reads one downloaded text. The texts come from a server: a value of the wrong kind, or
// text that is not one JSON object, gives nullopt and the reason in `error`. Keys that are
// missing keep their defaults; keys not listed are ignored.
std::optional<RemoteSettings_ZORV> DecodeRemoteSettings(std::string_view text, std::string& error);
std::optional<CreativeGroup> DecodeCreativeGroup(std::string_view text, std::string& error);
std::optional<AppsList> DecodeAppsList(std::string_view text, std::string& error);

// The whole record, for the cache file.
std::string EncodeZorvData(const ZORV_Data& data);
std::optional<ZORV_Data> DecodeZorvData(std::string_view text, std::string& error);

// The store link for the platform the game runs on: the Android one everywhere but iOS.
const std::string& StoreLinkOf(const AppData_Struct& app);
// The first game of the list with exactly this name, or null.
const AppData_Struct* FindApp(const AppsList& list, std::string_view name);

}  // namespace ZORV_Kit

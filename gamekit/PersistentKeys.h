#pragma once

// Every key the game keeps in the persistent store, with its kind and the value a read gives
// when the key is absent. Code reads and writes keys through these records (see Prefs.h), so
// spelling, kind and default agree everywhere. The misspellings are the stored names and stay.

#include <array>
#include <string_view>
#include <variant>

template <class T>
struct PrefKey {
    std::string_view name;
    T defaultValue;
};

using IntPrefKey = PrefKey<int>;
using FloatPrefKey = PrefKey<float>;
using StringPrefKey = PrefKey<std::string_view>;

namespace PrefKeys {

inline constexpr IntPrefKey CurrentLevel{"CurrentLevel", 1};
inline constexpr IntPrefKey LevelNumber{"LevelNumber", 1};
inline constexpr IntPrefKey CandyModeHandler{"CandyModeHandler", 0};
inline constexpr IntPrefKey SoundVolume{"SoundVolume", 1};
inline constexpr IntPrefKey Vibration{"Vibration", 1};
// The default is the diamond balance's starting amount, given by the caller.
inline constexpr IntPrefKey TotalDiamond{"TotalDiamond", 0};
inline constexpr IntPrefKey IsAdsFree{"IsAdsFree", 0};
inline constexpr IntPrefKey RemoveADCounter{"RemoveADCounter", 1};
inline constexpr IntPrefKey RemoveADsSubscriptionDays{"RemoveADsSubscriptionDays", 0};
// A 64-bit integer as decimal text.
inline constexpr StringPrefKey RemoveADsSubscriptionTime{"RemoveADsSubscriptionTime", ""};
inline constexpr IntPrefKey PromotionTurn{"PromotionTurn", -1};
inline constexpr IntPrefKey lastLevel{"lastLevel", 0};
inline constexpr IntPrefKey lastBonusLevel{"lastBonusLevel", 2};
inline constexpr IntPrefKey ConsentPopUp{"ConsentPopUp", 0};
inline constexpr IntPrefKey Initiilzed{"Initiilzed", 0};
inline constexpr StringPrefKey RateURL{"RateURL", ""};
inline constexpr IntPrefKey GameStartCount{"GameStartCount", 0};
inline constexpr IntPrefKey IsRated{"IsRated", 0};
inline constexpr StringPrefKey AndriodAppId{"AndriodAppId", ""};
inline constexpr StringPrefKey IosAppId{"IosAppId", ""};
inline constexpr StringPrefKey AndriodBanner{"AndriodBanner", ""};
inline constexpr StringPrefKey IosBanner{"IosBanner", ""};
inline constexpr StringPrefKey AndriodInterstitial{"AndriodInterstitial", ""};
inline constexpr StringPrefKey IosInterstitial{"IosInterstitial", ""};
inline constexpr StringPrefKey AndroidRewarded{"AndroidRewarded", ""};
inline constexpr StringPrefKey IosRewarded{"IosRewarded", ""};
inline constexpr StringPrefKey andriod_Rewarded_Interstitial{"andriod_Rewarded_Interstitial", ""};
inline constexpr StringPrefKey ios_Rewarded_Interstitial{"ios_Rewarded_Interstitial", ""};
inline constexpr StringPrefKey Andriod_UAds{"Andriod_UAds", ""};
inline constexpr StringPrefKey Ios_UAds{"Ios_UAds", ""};
inline constexpr FloatPrefKey CameraZoom{"CameraZoom", 1.0F};
inline constexpr IntPrefKey lastAdLoaded_Zorv{"lastAdLoaded_Zorv", 0};

using AnyKey = std::variant<IntPrefKey, FloatPrefKey, StringPrefKey>;

// The whole catalogue, for tools and checks.
inline constexpr std::array kCatalogue = {
    AnyKey{CurrentLevel},
    AnyKey{LevelNumber},
    AnyKey{CandyModeHandler},
    AnyKey{SoundVolume},
    AnyKey{Vibration},
    AnyKey{TotalDiamond},
    AnyKey{IsAdsFree},
    AnyKey{RemoveADCounter},
    AnyKey{RemoveADsSubscriptionDays},
    AnyKey{RemoveADsSubscriptionTime},
    AnyKey{PromotionTurn},
    AnyKey{lastLevel},
    AnyKey{lastBonusLevel},
    AnyKey{ConsentPopUp},
    AnyKey{Initiilzed},
    AnyKey{RateURL},
    AnyKey{GameStartCount},
    AnyKey{IsRated},
    AnyKey{AndriodAppId},
    AnyKey{IosAppId},
    AnyKey{AndriodBanner},
    AnyKey{IosBanner},
    AnyKey{AndriodInterstitial},
    AnyKey{IosInterstitial},
    AnyKey{AndroidRewarded},
    AnyKey{IosRewarded},
    AnyKey{andriod_Rewarded_Interstitial},
    AnyKey{ios_Rewarded_Interstitial},
    AnyKey{Andriod_UAds},
    AnyKey{Ios_UAds},
    AnyKey{CameraZoom},
    AnyKey{lastAdLoaded_Zorv},
};

}  // namespace PrefKeys

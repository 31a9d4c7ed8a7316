/*
 * Brings key names from three sources under one struct: PrefKeys directly, the Constant table, and
 * literals of its own. SoundVolume, for one, goes through Constant::SoundVolume to
 * PrefKeys::SoundVolume.name, so its text is still written once. The link functions forward to
 * Constant, which asks the build's settings.
 */
#pragma once

// The second table of named key strings, used by the currency, ads and promotion code.

#include <string_view>

#include "gamekit/Constant.h"

struct Constants {
    // PrefKeys reaches this header through Constant.h, which includes PersistentKeys.h; dropping
    // that include there would break these lines.
    static constexpr std::string_view CandyModeHandler = PrefKeys::CandyModeHandler.name;
    static constexpr std::string_view PromotionTurn = PrefKeys::PromotionTurn.name;
    static constexpr std::string_view RemoveADCounter = PrefKeys::RemoveADCounter.name;
    static constexpr std::string_view IsAdsFree = PrefKeys::IsAdsFree.name;
    // RemoveAdsManager reads this length together with the purchase time below to decide whether
    // ads stay off.
    static constexpr std::string_view RemoveADsSubscriptionDays =
        PrefKeys::RemoveADsSubscriptionDays.name;
    static constexpr std::string_view RemoveADsSubscriptionTime =
        PrefKeys::RemoveADsSubscriptionTime.name;
    static constexpr std::string_view TotalDiamond = PrefKeys::TotalDiamond.name;
    static constexpr std::string_view LevelNumber = PrefKeys::LevelNumber.name;
    static constexpr std::string_view SoundVolume = Constant::SoundVolume;
    // Carries the text "VibrationState" over from Constant, not its own member name.
    static constexpr std::string_view Vibration = Constant::Vibration;
    static constexpr std::string_view Sensitivity = Constant::Sensitivity;
    static constexpr std::string_view IsRated = Constant::IsRated;
    // Differs from the tutorial key below only in the case of its first letter. They are separate
    // keys, so using one for the other compiles but names a different entry.
    static constexpr std::string_view Tutorial = "Tutorial";
    static constexpr std::string_view GameStartCount = Constant::GameStartCount;
    static constexpr std::string_view levelSelected = "levelSelected";
    static constexpr std::string_view levelVariant = "levelVariant";
    static constexpr std::string_view tutorial = "tutorial";
    static constexpr std::string_view playerCash = "playerCash";
    static constexpr std::string_view levelCompleted = "levelCompleted";
    static constexpr std::string_view AndriodAppId = Constant::AndriodAppId;
    static constexpr std::string_view IosAppId = Constant::IosAppId;
    static constexpr std::string_view AndriodBanner = Constant::AndriodBanner;
    static constexpr std::string_view IosBanner = Constant::IosBanner;
    static constexpr std::string_view AndriodInterstitial = Constant::AndriodInterstitial;
    static constexpr std::string_view IosInterstitial = Constant::IosInterstitial;
    static constexpr std::string_view AndroidRewarded = Constant::AndroidRewarded;
    static constexpr std::string_view IosRewarded = Constant::IosRewarded;
    // Taken straight from PrefKeys because Constant has no entry for the rewarded interstitials.
    static constexpr std::string_view andriod_Rewarded_Interstitial =
        PrefKeys::andriod_Rewarded_Interstitial.name;
    static constexpr std::string_view ios_Rewarded_Interstitial =
        PrefKeys::ios_Rewarded_Interstitial.name;
    static constexpr std::string_view Andriod_UAds = Constant::Andriod_UAds;
    static constexpr std::string_view Ios_UAds = Constant::Ios_UAds;
    static constexpr std::string_view RateURL = Constant::RateURL;
    // These stay functions because the settings are read at run time, so the links cannot be
    // constexpr views like the keys.
    static const std::string& FacebookPage() { return Constant::FacebookPage(); }
    static const std::string& PP() { return Constant::PP(); }
    static const std::string& AndroidMoreGame() { return Constant::AndroidMoreGame(); }
    static const std::string& IOSMoreGame() { return Constant::IOSMoreGame(); }
};

/*
 * Collects key names as compile-time string views, together with accessors for the publisher's
 * links. A name taken from PrefKeys has its text spelled only there, so a change reaches both
 * places; the others are spelled here. The links are looked up in the application's settings on
 * each call.
 */
#pragma once

// Named key strings of the game. Several name keys that no operation uses; they stay because
// scene data and tools spell them.

#include <string>
#include <string_view>

#include "gamekit/PersistentKeys.h"
#include "platform/engine/core/Application.h"

struct Constant {
    static constexpr std::string_view TotalStar = "TotalStar";
    // The name member gives only the key's text. Stored values are read through the PrefKeys entry
    // itself, as RemoveAdsManager does with Prefs::Read.
    static constexpr std::string_view CurrentLevel = PrefKeys::CurrentLevel.name;
    static constexpr std::string_view SoundVolume = PrefKeys::SoundVolume.name;
    // Member name and text can differ: data has to match "VibrationState", not Vibration.
    static constexpr std::string_view Vibration = "VibrationState";
    static constexpr std::string_view Sensitivity = "Sensitivity";
    static constexpr std::string_view IsRated = PrefKeys::IsRated.name;
    static constexpr std::string_view GameStartCount = PrefKeys::GameStartCount.name;
    static constexpr std::string_view PromotionIndex = "PromotionIndex";
    static constexpr std::string_view currentPlatform = "CurrentPlatform";
    static constexpr std::string_view GenericLevel = "GenericLevel";
    static constexpr std::string_view CurrentBall = "CurrentBall";
    static constexpr std::string_view TotalEnergy = "TotalEnergy";
    static constexpr std::string_view CameraZoom = PrefKeys::CameraZoom.name;
    // The spelling varies between Andriod and Android from one member to the next, so copy each
    // name exactly.
    static constexpr std::string_view AndriodAppId = PrefKeys::AndriodAppId.name;
    static constexpr std::string_view IosAppId = PrefKeys::IosAppId.name;
    static constexpr std::string_view AndriodBanner = PrefKeys::AndriodBanner.name;
    static constexpr std::string_view IosBanner = PrefKeys::IosBanner.name;
    static constexpr std::string_view AndriodInterstitial = PrefKeys::AndriodInterstitial.name;
    static constexpr std::string_view IosInterstitial = PrefKeys::IosInterstitial.name;
    static constexpr std::string_view AndroidRewarded = PrefKeys::AndroidRewarded.name;
    static constexpr std::string_view IosRewarded = PrefKeys::IosRewarded.name;
    static constexpr std::string_view Andriod_UAds = PrefKeys::Andriod_UAds.name;
    static constexpr std::string_view Ios_UAds = PrefKeys::Ios_UAds.name;
    static constexpr std::string_view RateURL = PrefKeys::RateURL.name;

    // The publisher's web pages are settings of the build.
    static const std::string& FacebookPage() {
        // Handed on by reference without a copy, which relies on Setting returning a string that
        // outlives the call.
        return engine::Application::Setting("links.facebook");
    }
    static const std::string& PP() { return engine::Application::Setting("links.privacyPolicy"); }
    static const std::string& AndroidMoreGame() {
        return engine::Application::Setting("links.androidMoreGames");
    }
    static const std::string& IOSMoreGame() {
        return engine::Application::Setting("links.iosMoreGames");
    }
};

#pragma once

// The small values that pass between the game's ad client and an ad network: formats, sizes,
// errors, rewards, paid events and the listeners an ad raises. They know no game type.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

enum class AdFormat : std::uint8_t {
    Banner,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen
};

std::string_view ToString(AdFormat format);
// Rewarded formats grant a reward at the end of their countdown.
bool IsRewarded(AdFormat format);

// Numbered as the real networks number their errors, where they have them.
enum class AdErrorCode : std::uint8_t {
    Internal = 0,
    InvalidRequest = 1,
    NoFill = 3,
    NotReady = 10,
    AlreadyShowing = 11,
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;

    // "Code: 3, Message: No fill." as the real networks print their errors.
    std::string ToString() const;
};

// What a rewarded ad grants; the game decides what it means.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// The revenue of one impression, in millionths of the currency's unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

// Density-independent pixels; a zero size is invalid.
struct AdSize {
    int widthDp = 0;
    int heightDp = 0;

    bool IsValid() const { return widthDp > 0 && heightDp > 0; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class BannerPosition : std::uint8_t { Top, Bottom };
enum class ScreenOrientation : std::uint8_t { Portrait, Landscape };

struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ChildDirectedTreatment : std::uint8_t { Unspecified, ChildDirected, NotChildDirected };

// Applies to every later request.
struct RequestConfiguration {
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    // "SIMULATOR" or 32-digit upper-case hexadecimal device hashes; those devices get test ads.
    std::vector<std::string> testDeviceIds;
};

enum class MediationNetwork : std::uint8_t { UnityAds, AppLovin, IronSource };
enum class ConsentStatus : std::uint8_t { Unknown, Denied, Given };

struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

// Every listener is optional and is called on the network's thread, never on the main loop:
// hand game work to the main loop (MainLoopDispatcher) from inside it.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opened;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const AdValue&)> paid;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
};

}  // namespace engine::services

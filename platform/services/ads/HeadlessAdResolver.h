#pragma once

// Plays the player in front of house ads when there is no window: "watch" waits for every ad to
// open, sits through rewarded countdowns and closes other ads once they allow it; "skip" closes
// every ad as early as it allows, so rewarded ads pay nothing.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/services/ads/HouseAdNetwork.h"

namespace engine::services {

enum class HeadlessAdPolicy : std::uint8_t { Watch, Skip };

// "watch" or "skip"; anything else is nothing.
std::optional<HeadlessAdPolicy> ParseHeadlessAdPolicy(std::string_view text);

// Once per frame, main thread: closes the ad on screen when the policy's player would.
// Returns true when it closed one.
bool ResolvePresentedAd(HouseAdNetwork& network, HeadlessAdPolicy policy);

}  // namespace engine::services

/*
 * Reads the policy's word and, from one snapshot of the ad on screen, decides whether to close it
 * now.
 */
#include "platform/services/ads/HeadlessAdResolver.h"

namespace engine::services {

std::optional<HeadlessAdPolicy> ParseHeadlessAdPolicy(std::string_view text) {
    if (text == "watch") {
        return HeadlessAdPolicy::Watch;
    }
    if (text == "skip") {
        return HeadlessAdPolicy::Skip;
    }
    return std::nullopt;
}

bool ResolvePresentedAd(HouseAdNetwork& network, HeadlessAdPolicy policy) {
    const std::optional<PresentedAd> shown = network.Presented();
    if (!shown || !shown->canClose) {
        return false;
    }
    if (policy == HeadlessAdPolicy::Watch) {
        const bool waitsForReward = IsRewarded(shown->format) && !shown->rewardEarned;
        if (!shown->opened || waitsForReward) {
            return false;
        }
    }
    // The snapshot may be out of date by now, so only a close that really took place counts as
    // true.
    return network.ClosePresented() == CloseResult::Closed;
}

}  // namespace engine::services

/*
 * Plays a headless player against house ads on a manual clock. Each case loads and shows an ad,
 * then calls ResolvePresentedAd once per simulated frame until it reports the ad closed, and
 * compares the frame number and the logged events with the policy's expectation.
 */
#include <gtest/gtest.h>

#include "platform/services/ads/HeadlessAdResolver.h"
#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

TEST(HeadlessAdPolicyNames, AreWatchAndSkip) {
    EXPECT_EQ(ParseHeadlessAdPolicy("watch"), HeadlessAdPolicy::Watch);
    EXPECT_EQ(ParseHeadlessAdPolicy("skip"), HeadlessAdPolicy::Skip);
    EXPECT_EQ(ParseHeadlessAdPolicy("Watch"), std::nullopt);
    EXPECT_EQ(ParseHeadlessAdPolicy(""), std::nullopt);
}

struct ResolverCase {
    HeadlessAdPolicy policy;
    AdFormat format;
    int closedOnFrame;  // At 10 frames a second, counted from Show().
    bool rewarded;
};

class HeadlessAdResolver : public HouseAdTest, public testing::WithParamInterface<ResolverCase> {};

TEST_P(HeadlessAdResolver, ClosesWhenThePoliciesPlayerWould) {
    const ResolverCase& param = GetParam();
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(param.format);
    ad->Show();
    int frame = 0;
    // The resolver is asked before time moves, so frame 0 means the ad closed straight after
    // Show(). The limit of 200 frames ends the loop if the ad never closes.
    while (!ResolvePresentedAd(*network, param.policy) && frame < 200) {
        Advance(0.1);
        ++frame;
    }
    // Closing raises its event on the network's thread, so the log is complete only after this
    // wait.
    network->Settle();
    // A watched rewarded ad needs 0.1 s to open and 5 s of countdown: 5.1 s, or frame 51. An
    // interstitial takes 2.1 s, or frame 21, under Skip as well.
    EXPECT_EQ(frame, param.closedOnFrame);
    EXPECT_EQ(log.Count("reward diamonds 25"), param.rewarded ? 1U : 0U);
    EXPECT_EQ(log.Count("closed"), 1U);
    EXPECT_FALSE(network->Presented().has_value());
}

// Ads open 0.1 s after Show(); interstitials close 2 s later, rewarded countdowns last 5 s.
INSTANTIATE_TEST_SUITE_P(
    Policies, HeadlessAdResolver,
    testing::Values(ResolverCase{HeadlessAdPolicy::Watch, AdFormat::Rewarded, 51, true},
                    ResolverCase{HeadlessAdPolicy::Watch, AdFormat::RewardedInterstitial, 51, true},
                    ResolverCase{HeadlessAdPolicy::Watch, AdFormat::Interstitial, 21, false},
                    ResolverCase{HeadlessAdPolicy::Watch, AdFormat::AppOpen, 1, false},
                    ResolverCase{HeadlessAdPolicy::Skip, AdFormat::Rewarded, 0, false},
                    ResolverCase{HeadlessAdPolicy::Skip, AdFormat::Interstitial, 21, false},
                    ResolverCase{HeadlessAdPolicy::Skip, AdFormat::AppOpen, 0, false}));

TEST_F(HouseAdTest, TheResolverLeavesAnEmptyScreenAlone) {
    Open(CertainConfig());
    EXPECT_FALSE(ResolvePresentedAd(*network, HeadlessAdPolicy::Skip));
}

}  // namespace
}  // namespace engine::services::test

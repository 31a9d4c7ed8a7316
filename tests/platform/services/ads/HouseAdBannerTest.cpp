/*
 * Checks banner sizing and the life of a banner on the house network. A banner appears in
 * ShownBanners while it is both loaded and not hidden, and its impression is tied to the load, not
 * to how often it is shown. Events pass through the network's thread, so the tests settle the
 * network before they read the log. The last tests cover settings the network stores and reads
 * back.
 */
#include <gtest/gtest.h>

#include "platform/services/ads/AdaptiveBannerSize.h"
#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

TEST(AdaptiveBannerSize, AboutFiftyPerBandOfThreeHundredAndTwentyWithinItsLimits) {
    // The height follows width * 50 / 320, held between 50 and 90: 411 gives 64.2, so 64; 200
    // gives 31.25, raised to 50; 600 gives 93.75, cut to 90. A width of zero or less gives the
    // default, empty size.
    const std::pair<int, AdSize> cases[] = {
        {320, {320, 50}}, {360, {360, 56}},   {411, {411, 64}}, {480, {480, 75}}, {200, {200, 50}},
        {600, {600, 90}}, {1280, {1280, 90}}, {1, {1, 50}},     {0, {}},          {-360, {}},
    };
    for (const auto& [width, size] : cases) {
        EXPECT_EQ(AnchoredAdaptiveBannerSize(width), size) << width;
    }
    // Multiplying this width by 50 in a 32-bit int would overflow, so the largest width must still
    // come out as a usable size.
    EXPECT_TRUE(AnchoredAdaptiveBannerSize(std::numeric_limits<int>::max()).IsValid());
}

using HouseAdBanner = HouseAdTest;

TEST_F(HouseAdBanner, ShowsOnceLoadedUntilHiddenWithOneImpressionPerLoad) {
    Open(CertainConfig());
    // The network's starting width is 360, and 360 * 50 / 320 is 56.25, hence a height of 56.
    const AdSize size = network->PortraitAnchoredAdaptiveBannerSize(network->SafeAreaWidthDp());
    EXPECT_EQ(size, (AdSize{360, 56}));
    const std::unique_ptr<BannerAd> banner =
        network->CreateBanner("banner-unit", size, BannerPosition::Bottom, Recording(log));
    banner->Load({});
    EXPECT_EQ(network->ShownBanners().size(), 0U);
    Advance(1.0);
    const std::vector<ShownBanner> shown = network->ShownBanners();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].size, size);
    EXPECT_EQ(shown[0].position, BannerPosition::Bottom);
    EXPECT_FALSE(shown[0].creative.title.empty());

    banner->Hide();
    EXPECT_EQ(network->ShownBanners().size(), 0U);
    EXPECT_TRUE(banner->IsLoaded());
    banner->Show();
    // The id was read before the banner was hidden, and it must still name the same banner after
    // Hide and Show.
    network->ClickBanner(shown[0].id);
    network->Settle();
    // Hiding and showing again adds no second impression, and the click is reported as clicked,
    // opened and closed.
    EXPECT_EQ(log.Events(),
              (Events{"loaded", "impression", "paid USD 0", "clicked", "opened", "closed"}));
    banner->Destroy();
    EXPECT_EQ(network->ShownBanners().size(), 0U);
}

TEST_F(HouseAdBanner, AHiddenBannerCountsItsImpressionWhenFirstShown) {
    Open(CertainConfig());
    const std::unique_ptr<BannerAd> banner =
        network->CreateBanner("banner-unit", {320, 50}, BannerPosition::Bottom, Recording(log));
    // Hidden before it has anything to show: the later load must not bring it on screen, so
    // "loaded" comes alone.
    banner->Hide();
    banner->Load({});
    Advance(1.0);
    EXPECT_EQ(log.Events(), Events{"loaded"});
    banner->Show();
    banner->Hide();
    banner->Show();
    network->Settle();
    EXPECT_EQ(log.Events(), (Events{"loaded", "impression", "paid USD 0"}));
}

TEST_F(HouseAdBanner, TheSafeAreaWidthFollowsTheWindow) {
    Open(CertainConfig());
    network->SetSafeAreaWidthDp(411);
    // A width of zero is ignored, so the last usable width of 411 stays.
    network->SetSafeAreaWidthDp(0);
    EXPECT_EQ(network->SafeAreaWidthDp(), 411);
}

TEST_F(HouseAdBanner, ConsentAndMediationSettingsAreKeptPerNetwork) {
    Open(CertainConfig());
    network->SetConsent(MediationNetwork::UnityAds, ConsentStatus::Given);
    network->SetConsent(MediationNetwork::IronSource, ConsentStatus::Denied);
    network->SetAgeRestrictedUser(MediationNetwork::AppLovin, true);
    network->SetAgeRestrictedUser(MediationNetwork::IronSource, true);
    network->InitializeMediationNetwork(MediationNetwork::AppLovin);
    EXPECT_EQ(network->Consent(MediationNetwork::UnityAds), ConsentStatus::Given);
    EXPECT_EQ(network->Consent(MediationNetwork::AppLovin), ConsentStatus::Unknown);
    EXPECT_EQ(network->Consent(MediationNetwork::IronSource), ConsentStatus::Denied);
    EXPECT_TRUE(network->AgeRestrictedUser(MediationNetwork::AppLovin));
    // Setting the flag to true above has no effect on this network, while its consent is kept.
    EXPECT_FALSE(network->AgeRestrictedUser(MediationNetwork::IronSource));
    EXPECT_TRUE(network->MediationNetworkInitialized(MediationNetwork::AppLovin));
    EXPECT_FALSE(network->MediationNetworkInitialized(MediationNetwork::UnityAds));
}

}  // namespace
}  // namespace engine::services::test

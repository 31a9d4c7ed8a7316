/*
 * Tests buying an ad-free period with diamonds: the price shown, the payment, the stored record
 * and the end of the period. The fixture puts the currency, ads and offer managers in one engine
 * with a popup of two offers, and replaces the manager's clock with the variable `now`. Engine
 * steps drive the periodic check while `now` decides whether the period is over, so a test moves
 * `now` first and then steps for more than ten seconds.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ads/AdsManager.h"
#include "economy/AdsFreePeriod.h"
#include "economy/CurrencyManager.h"
#include "economy/RemoveAds.h"
#include "economy/RemoveAdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"

namespace {

using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60.0;

class RemoveAdsOffer : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAdsManager::clock = [this] { return now; };
        currency = &engine.CreateGameObject("Currency").AddComponent<CurrencyManager>();
        ads = &engine.CreateGameObject("Ads").AddComponent<AdsManager>();
        manager = &engine.CreateGameObject("Offers").AddComponent<RemoveAdsManager>();
        engine::GameObject& popup = engine.CreateUnderConstruction("Offer", nullptr, 0);
        days = &engine.CreateGameObject("Days", &popup.transform()).AddComponent<engine::Text>();
        cost = &engine.CreateGameObject("Cost", &popup.transform()).AddComponent<engine::Text>();
        offer = &popup.AddComponent<RemoveAds>();
        // Each row holds the text for the days, the text for the price, the number of days and the
        // base price. The second row has no texts, so showing the offers must cope with null ones.
        // The rows are filled in before construction completes, so the popup has them when it
        // starts.
        offer->reffData = {{days, cost, 3, 50}, {nullptr, nullptr, 30, 5}};
        engine.CompleteConstruction({&popup});
        manager->noAdsPopUp = &popup;
        engine.Step(kFrame);
    }
    // The clock is shared by the whole class and captures this fixture, so it must be cleared
    // before the fixture is destroyed; a later call would otherwise read a dead object.
    void TearDown() override { RemoveAdsManager::clock = nullptr; }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 10.5 seconds give 630 steps even if the
        // division lands just below 630.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    // A fixed moment, 20,000 whole days after the clock's epoch, keeps the results independent of
    // the real date.
    WallClock::time_point now = WallClock::time_point(std::chrono::hours(24 * 20000));
    engine::Engine engine;
    CurrencyManager* currency = nullptr;
    AdsManager* ads = nullptr;
    RemoveAdsManager* manager = nullptr;
    RemoveAds* offer = nullptr;
    engine::Text* days = nullptr;
    engine::Text* cost = nullptr;
};

TEST_F(RemoveAdsOffer, APurchaseSpendsTheDiamondsRecordsThePeriodAndRaisesThePrice) {
    EXPECT_EQ(days->text, "For 3 Day(s):");
    EXPECT_EQ(cost->text, "50");
    currency->AddDiamond(120);
    offer->RemoveAD(0);
    // 120 - 50 = 70, which is also too little for the second price of 100 further down.
    EXPECT_EQ(currency->GetTotalDiamond(), 70);
    EXPECT_EQ(Prefs::Read(PrefKeys::RemoveADsSubscriptionDays), 3);
    EXPECT_EQ(Prefs::Read(PrefKeys::RemoveADCounter), 2);
    const std::string stored = Prefs::Read(PrefKeys::RemoveADsSubscriptionTime);
    EXPECT_EQ(stored.front(), '-') << "a local time's marker bit";
    // The marker makes the stored number negative, so reading it back has to remove the marker to
    // arrive at the same moment.
    EXPECT_EQ(FromStoredTime(stored), now);
    EXPECT_FALSE(offer->gameObject().activeSelf());

    offer->Init();
    EXPECT_EQ(cost->text, "100") << "dearer the next time";
    offer->RemoveAD(0);
    EXPECT_EQ(currency->GetTotalDiamond(), 70) << "too few diamonds: nothing happens";
    EXPECT_EQ(Prefs::Read(PrefKeys::RemoveADCounter), 2);
}

TEST_F(RemoveAdsOffer, ThePeriodMakesTheGameAdsFreeUntilItRunsOut) {
    currency->AddDiamond(50);
    offer->RemoveAD(0);
    EXPECT_EQ(ads->isAdsFree(), 1) << "from the purchase on";
    // Three days are 72 hours: 71 is one hour short of the end, and the two hours added later make
    // 73, one hour past it.
    now += 71h;
    Seconds(10.5);
    EXPECT_EQ(ads->isAdsFree(), 1) << "inside the three days";
    now += 2h;
    Seconds(10.5);
    EXPECT_EQ(ads->isAdsFree(), 0) << "the ten-second check gives ads back after it";
}

TEST_F(RemoveAdsOffer, AnUnreadablePurchaseTimeCountsAsNoPurchase) {
    // The number of days is valid, so only the unreadable time can keep the period from counting.
    Prefs::Write(PrefKeys::RemoveADsSubscriptionDays, 3);
    Prefs::Write(PrefKeys::RemoveADsSubscriptionTime, "yesterday");
    engine::LogCapture log;
    manager->CheckForAdsADsSubscription();
    EXPECT_EQ(ads->isAdsFree(), 0);
    EXPECT_TRUE(log.ContainsPart("unreadable"));
}

TEST(OfferPrices, ShowAtLeastTwoDigits) {
    engine::Engine engine;
    engine::GameObject& popup = engine.CreateUnderConstruction("Offer", nullptr, 0);
    auto& cost = engine.CreateGameObject("Cost", &popup.transform()).AddComponent<engine::Text>();
    popup.AddComponent<RemoveAds>().reffData = {{nullptr, &cost, 1, 5}};
    engine.CompleteConstruction({&popup});
    engine.Step(kFrame);
    EXPECT_EQ(cost.text, "05");
}

}  // namespace

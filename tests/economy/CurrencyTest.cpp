/*
 * Checks the diamond balance: where it starts, when it is saved, when spending is refused and
 * where it stops growing. Each test builds its own CurrencyManager with a chosen starting balance
 * and reads the result from the manager, the stored preferences or the update event.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "economy/CurrencyManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/prefs/PlayerPrefs.h"

namespace {

// Stands for whoever listens to the class-wide notifications.
struct Listener : engine::Behaviour {};

class Currency : public ::testing::Test {
protected:
    CurrencyManager& Make(std::int32_t initial) {
        engine::GameObject& object = engine.CreateUnderConstruction("Currency", nullptr, 0);
        auto& currency = object.AddComponent<CurrencyManager>();
        // The starting balance is set while the object is still under construction, so it is in
        // place when CompleteConstruction finishes the component.
        currency.InitDiamond = initial;
        engine.CompleteConstruction({&object});
        return currency;
    }

    engine::Engine engine;
};

TEST_F(Currency, AFreshInstallStartsAtTheSceneBalanceAndWritesNothingUntilAChange) {
    CurrencyManager& currency = Make(150);
    EXPECT_EQ(currency.GetTotalDiamond(), 150);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrefKeys::TotalDiamond.name));
    currency.AddDiamond(50);
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond), 200);
}

TEST_F(Currency, SpendingIsRefusedPastTheBalanceAndMayReachZero) {
    CurrencyManager& currency = Make(100);
    std::vector<std::int32_t> told;
    auto& listener = engine.CreateGameObject("Listener").AddComponent<Listener>();
    // The event is shared by the whole class and the lambda refers to a local vector, so the
    // listener is removed before the test ends.
    const auto id = CurrencyManager::OnDiamondUpdated.Add(
        listener, [&told](std::int32_t balance) { told.push_back(balance); });
    EXPECT_FALSE(currency.DeductDiamond(101));
    EXPECT_EQ(currency.totalDiamond, 100) << "nothing changes";
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(currency.DeductDiamond(100));
    EXPECT_EQ(currency.GetTotalDiamond(), 0);
    // The refused deduction told nobody, and the accepted one told the new balance once.
    EXPECT_EQ(told, std::vector<std::int32_t>{0});
    CurrencyManager::OnDiamondUpdated.Remove(id);
}

// No upper bound, but never a wrap to a negative balance.
TEST_F(Currency, AHugeRewardStopsAtTheLargestBalance) {
    // Five below the maximum plus 100 would overflow by 95, so the sum has to be capped.
    CurrencyManager& currency = Make(std::numeric_limits<std::int32_t>::max() - 5);
    currency.AddDiamond(100);
    EXPECT_EQ(currency.GetTotalDiamond(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

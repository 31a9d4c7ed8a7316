/*
 * Checks the coin burst that pays out a reward: how many coins fly, when each launches and lands,
 * what each credits, and that coins are reused. The fixture builds a small canvas by hand with a
 * hidden coin to copy, a reward icon to start from and a balance to fly to. The tests call
 * Collect, step the engine by fixed frames and read the currency balance, while two listeners
 * record the shares and count the bursts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameTypes.h"
#include "economy/Collector.h"
#include "economy/CurrencyManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// Stands for whoever listens to the class-wide notifications.
struct Listener : engine::Behaviour {};

constexpr double kFrame = 1.0 / 60.0;

class Burst : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        canvas = &engine.CreateGameObject("Canvas").AddComponent<engine::RectTransform>();
        coin = &engine.CreateGameObject("Coin", &canvas->transform());
        coin->AddComponent<engine::RectTransform>();
        coin->SetActive(false);
        from = &engine.CreateGameObject("Reward", &canvas->transform())
                    .AddComponent<engine::RectTransform>();
        from->sizeDelta = {80, 80};
        from->transform().SetPosition({100, 100, 0});
        balance = &engine.CreateGameObject("Balance", &canvas->transform()).transform();
        balance->SetPosition({600, 1800, 0});
        currency = &engine.CreateGameObject("Currency").AddComponent<CurrencyManager>();
        collector = &engine.CreateGameObject("Collector").AddComponent<Collector>();
        collector->_Canvas = canvas;
        listener = &engine.CreateGameObject("Listener").AddComponent<Listener>();
        // The events belong to the class and outlive this fixture, while the lambdas capture it.
        // TearDown must remove both, or a later test's burst would call into a destroyed object.
        deductId = Collector::OnCoinDeduct.Add(
            *listener, [this](std::int32_t share) { shares.push_back(share); });
        addedId = Collector::OnCoinAdded.Add(*listener, [this] { ++bursts; });
    }
    void TearDown() override {
        Collector::OnCoinDeduct.Remove(deductId);
        Collector::OnCoinAdded.Remove(addedId);
    }

    int Shown() const {
        int shown = 0;
        for (const auto& each : collector->createdItems) {
            shown += each->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    void Seconds(double seconds) {
        // Adding a half rounds to the nearest frame, so 0.35 seconds is 21 steps even if the
        // division comes out just below 21.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    engine::Engine engine;
    engine::RectTransform* canvas = nullptr;
    engine::GameObject* coin = nullptr;
    engine::RectTransform* from = nullptr;
    engine::Transform* balance = nullptr;
    CurrencyManager* currency = nullptr;
    Collector* collector = nullptr;
    engine::Behaviour* listener = nullptr;
    std::vector<std::int32_t> shares;
    int bursts = 0;
    ComponentEvent<std::int32_t>::ListenerId deductId = 0;
    ComponentEvent<>::ListenerId addedId = 0;
};

TEST_F(Burst, TenCoinsFlyATenthOfASecondApartAndEachCreditsItsShare) {
    collector->Collect(*coin, from, *balance, 200, false);
    ASSERT_EQ(collector->createdItems.size(), 10U);
    const auto* size = collector->createdItems[3]->GetComponent<engine::RectTransform>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->sizeDelta, engine::Vector2(80, 80)) << "sized as the reward icon";
    // No frame has been stepped yet, so Collect itself launches the first coin.
    EXPECT_EQ(Shown(), 1) << "the first coin is off";
    Seconds(0.35);
    // Launches at 0, 0.1, 0.2 and 0.3 seconds have happened by 0.35.
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(currency->GetTotalDiamond(), 0) << "none has landed yet";
    Seconds(0.2);
    // At 0.55 seconds only the first coin is down, with its share of 200 / 10 = 20; the second is
    // due at 0.6.
    EXPECT_EQ(currency->GetTotalDiamond(), 20) << "the first lands half a second after launch";
    // This brings the clock to 1.8 seconds, past the last coin, which launches at 0.9 and lands at
    // 1.4.
    Seconds(1.25);
    EXPECT_EQ(currency->GetTotalDiamond(), 200);
    EXPECT_EQ(shares, std::vector<std::int32_t>(10, 20));
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(Shown(), 0) << "every coin hidden again";
}

// The coins pay exactly what the screen counts down: the last coin carries the remainder.
TEST_F(Burst, ARewardThatIsNoMultipleOfTenLosesNothing) {
    const struct {
        std::int32_t reward;
        std::int32_t share;
        std::int32_t last;
    } cases[] = {{205, 20, 25}, {9, 0, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        shares.clear();
        // The balance carries over from one case to the next, so only the difference is compared.
        const std::int32_t before = currency->GetTotalDiamond();
        collector->Collect(*coin, from, *balance, c.reward, false);
        Seconds(2.0);
        EXPECT_EQ(currency->GetTotalDiamond() - before, c.reward);
        ASSERT_EQ(shares.size(), 10U) << "only this burst's coins fly";
        EXPECT_EQ(shares.front(), c.share);
        EXPECT_EQ(shares.back(), c.last);
    }
}

TEST_F(Burst, ASingleCoinIsWorthOneAndIsKeptForTheNext) {
    // Starting from a point instead of a rectangle sends one coin, and the balance grows by 1, not
    // by the 50 passed here.
    collector->Collect(*coin, engine::Vector3{300, 300, 0}, *balance, 50, false);
    Seconds(0.6);
    EXPECT_EQ(currency->GetTotalDiamond(), 1);
    ASSERT_EQ(collector->createdItems.size(), 1U);
    engine::GameObject* kept = collector->createdItems.front().get();
    // The landed coin is free again, so asking for a coin returns the same object instead of a new
    // copy.
    EXPECT_EQ(&collector->GetCoin(*coin), kept) << "reused";
}

}  // namespace

/*
 * Checks how a diamond amount is written as text and how the balance display counts from one
 * amount to another. The fixture builds a bare engine with one text and one display, starts the
 * counting routine by hand and records the text before the first step and after each of 60 steps.
 * Entry n of a recording is therefore the text after n frames. The later tests let the display run
 * by itself, first beside a currency manager and then in the game's own menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "economy/DiamondBalance.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(DiamondFormat, GroupsThousandsAndShowsNothingForZero) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, ""},          {7, "7"},          {999, "999"},
                 {1000, "1,000"},  {25000, "25,000"}, {1234567, "1,234,567"},
                 {-1500, "-1,500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDiamonds(c.value), c.text) << c.value;
    }
}

class Counting : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine.CreateGameObject("Balance");
        text = &object.AddComponent<engine::Text>();
        display = &object.AddComponent<DiamondBalance>();
        display->txtDiamondBalance = text;
        // Only the counts the tests start: not the first show of the stored balance.
        display->CancelInvoke("InitDiamond");
    }

    // What the display shows on each frame of a count from `from` to `to`.
    std::vector<std::string> Count(const std::string& from, std::int32_t to) {
        // The routine takes its starting amount from the text on screen, so the start is set as
        // text and not passed as a number.
        text->text = from;
        display->StartRoutine(display->SetDiamondBalance(to));
        // Read before any step: starting the routine already runs it to its first pause, so a
        // count from 0 to 25,000 begins at "500" and not at "0".
        std::vector<std::string> shown{text->text};
        for (int frame = 0; frame < 60; ++frame) {
            engine.Step(kFrame);
            shown.push_back(text->text);
        }
        return shown;
    }

    engine::Engine engine;
    engine::Text* text = nullptr;
    DiamondBalance* display = nullptr;
};

TEST_F(Counting, ASmallDifferenceHoldsTheStartFor49FramesThenJumps) {
    const auto shown = Count("1,000", 1049);
    // A fiftieth of 49 is 0 in whole numbers, so the first 49 entries (0 to 48) add nothing and
    // the fiftieth sets the target itself.
    for (int frame = 0; frame < 49; ++frame) {
        EXPECT_EQ(shown[static_cast<std::size_t>(frame)], "1,000") << frame;
    }
    EXPECT_EQ(shown[49], "1,049");
    EXPECT_EQ(shown.back(), "1,049");
}

TEST_F(Counting, ALargeOneStepsAFiftiethAFrame) {
    const auto shown = Count("0", 25000);
    // 25,000 / 50 = 500 a frame, so entry n shows (n + 1) * 500: entry 48 is 24,500 and entry 49
    // is the target.
    EXPECT_EQ(shown[0], "500");
    EXPECT_EQ(shown[1], "1,000");
    EXPECT_EQ(shown[48], "24,500");
    EXPECT_EQ(shown[49], "25,000");
}

TEST_F(Counting, AnUnreadableStartCountsFromZeroAndZeroEndsOnAZero) {
    EXPECT_EQ(Count("lots", 5000)[0], "100");
    // FormatDiamonds gives an empty text for zero, but a finished count must leave a visible "0".
    EXPECT_EQ(Count("1,000", 0).back(), "0");
}

// Shown a moment after it is enabled, and following every later change.
TEST(DiamondBalanceDisplay, ShowsTheBalanceAndFollowsItsChanges) {
    engine::Engine engine;
    CurrencyManager& currency = engine.CreateGameObject("Currency").AddComponent<CurrencyManager>();
    currency.AddDiamond(1200);
    engine::GameObject& object = engine.CreateGameObject("Balance");
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<DiamondBalance>().txtDiamondBalance = &text;
    // The count itself needs 49 frames after its first value; the other frames leave room for the
    // delay before the first show.
    for (int frame = 0; frame < 70; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(text.text, "1,200");
    currency.DeductDiamond(200);
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kFrame);
    }
    EXPECT_EQ(text.text, "1,000");
    object.SetActive(false);
    // The event is reached through the class and not through one manager, so a listener left on it
    // could be called after its display is gone.
    EXPECT_EQ(CurrencyManager::OnDiamondUpdated.listenerCount(), 0U)
        << "a hidden display stops listening";
}

}  // namespace

namespace {

// A returning player's menu shows the stored balance, counted up from nothing.
TEST(MenuBalance, ShowsTheStoredDiamonds) {
    testing_support::GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    Prefs::Write(PrefKeys::TotalDiamond, 12345);
    // Both preferences must be stored before the restart, because the menu under test belongs to
    // the game that starts with them.
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Seconds(1.5);
    const auto* amount = game.Object("Canvas/Diamonds/Amount").GetComponent<engine::Text>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text, "12,345");
}

}  // namespace

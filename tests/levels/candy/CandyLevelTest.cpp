/*
 * Plays the candy scene from the build as a player would, with taps on named screens and finger
 * presses on pieces, then checks the outcome on the level, the saved progress and the screens. The
 * fixture loads the scene and keeps plain pointers to its manager and candy. Those pointers belong
 * to that load, so a test that taps through to another load has to ask for the manager again
 * before looking at it. The last test stands outside the fixture because it must write the model
 * number before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gamekit/Prefs.h"
#include "levels/candy/Candy.h"
#include "levels/candy/CandyPatch.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LevelManager.h"
#include "levels/ringbell/finish/ScreenEdge.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/view/Camera.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

using testing_support::GameRun;

namespace {

// The candy's place in the build, after the glass bridge.
constexpr int kCandyScene = 9;

// The candy level opened straight from the build, with its model made.
class CandyLevel : public ::testing::Test {
protected:
    void SetUp() override { Open(); }

    // Waiting for the scene is not enough: the two further frames let the manager start and make
    // its model. Without them levelManager or candy could still be null. A failed assertion
    // returns from here with candy unset.
    void Open() {
        game.engine().scenes().LoadSceneAsync(kCandyScene);
        ASSERT_TRUE(game.WaitForScene(kCandyScene));
        game.Frames(2);
        level = Candy_::GameManager::Instance();
        ASSERT_NE(level->levelManager, nullptr);
        ASSERT_NE(level->levelManager->candy, nullptr);
        candy = level->levelManager->candy.get();
    }

    std::string ModelName() const { return candy->gameObject().name(); }

    // A finger pressed on the piece and lifted again.
    void Cut(const CandyPatch& piece) {
        // The press goes through the real input path, so the piece's world position is first
        // projected to the screen pixel where the camera shows it.
        const engine::Vector3 screen =
            engine::Camera::main()->WorldToScreenPoint(piece.transform().position());
        auto& input = game.engine().System<engine::InputSystem>();
        input.PressPointer({screen.x, screen.y});
        // Press and release get a frame each, so the game can see the finger down before it is
        // lifted.
        game.Frames(1);
        input.ReleasePointer();
        game.Frames(1);
    }

    // Cuts from the front of the path and spares the last `left` pieces: with 120 pieces and left
    // = 10, indices 0 to 109 are cut. Adding left to i, rather than subtracting it from the
    // unsigned size, means a left larger than the path cuts nothing instead of wrapping round.
    void CutEveryOuterPieceBut(std::size_t left) {
        // The loop walks a copy, so its length and order hold whatever a cut does to the candy's
        // own list. A patch that has gone by its turn reads as null and is passed over.
        const std::vector<engine::Ref<CandyPatch>> pieces = candy->outerPath;
        for (std::size_t i = 0; i + left < pieces.size(); ++i) {
            if (const CandyPatch* piece = pieces[i].get()) {
                Cut(*piece);
            }
        }
    }

    GameRun game;
    Candy_::GameManager* level = nullptr;
    Candy* candy = nullptr;
};

TEST_F(CandyLevel, CuttingAwayTheCandyAroundTheShapeWinsAndTheNextCandyFollows) {
    game.Tap("Canvas/Start Screen");
    game.Frames(1);
    EXPECT_EQ(level->gameState, GameState::Play);
    EXPECT_FALSE(game.Shown("Canvas/Start Screen"));
    CutEveryOuterPieceBut(1);
    EXPECT_EQ(candy->totalOuterPatch, 1);
    EXPECT_EQ(level->gameState, GameState::Play) << "one piece is still there";
    Cut(*candy->outerPath.back());
    EXPECT_EQ(level->gameState, GameState::Completed);
    // Progress is saved at the moment of winning, before a button on the end screen is tapped.
    EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler), 1);
    EXPECT_TRUE(game.Shown("Confetti"));
    game.Frames(1);
    // Read before SetPostion is called below, so the value compared is where the level itself put
    // the confetti.
    const engine::Vector3 confetti = game.Object("Confetti").transform().position();
    const engine::Vector3 top =
        game.Object("Confetti").GetComponent<ScreenEdge>()->SetPostion(ScreenEdge::Edge::Top);
    EXPECT_EQ(confetti, top) << "it rains from the top of the screen";
    EXPECT_GT(confetti.y, candy->transform().position().y + 4.0F);
    // The end screen is not expected at once; 1.2 seconds leaves room for the delay before it.
    game.Seconds(1.2);
    ASSERT_TRUE(game.Shown("Canvas/Level Completed"));

    game.Tap("Canvas/Level Completed/Window/Another");
    ASSERT_TRUE(game.WaitForScene(kCandyScene));
    game.Seconds(1.0);
    // The win already raised the number from 0 to 1. Were the button to raise it as well, it would
    // read 2 here and a candy would be skipped.
    EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler), 1) << "the win already moved on";
    // The reload brought a new manager, so the pointer from SetUp is replaced before use.
    level = Candy_::GameManager::Instance();
    EXPECT_EQ(level->levelManager->candy->gameObject().name(), "Candy/Triangle(Clone)")
        << "the next candy, none skipped";
}

// What the player sees while carving: the needle at the finger, the ring counting the pieces
// cut, and each piece cut loose clearing itself away.
TEST_F(CandyLevel, TheNeedleFollowsTheFingerAndCutPiecesAreCountedAndClearAway) {
    game.Tap("Canvas/Start Screen");
    game.Frames(1);
    const auto* needle = game.Object("Canvas/Cursor Area/Needle").GetComponent<engine::Image>();
    ASSERT_NE(needle, nullptr);
    EXPECT_FALSE(needle->enabled()) << "no finger, no needle";

    // The cut takes the piece's patch away; the piece itself stays until it has shrunk.
    engine::GameObject& piece = candy->outerPath.front()->gameObject();
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(piece.transform().position());
    // Cut() is not used here because the needle has to be examined while the finger is still down.
    auto& input = game.engine().System<engine::InputSystem>();
    input.PressPointer({screen.x, screen.y});
    game.Frames(1);
    EXPECT_TRUE(needle->enabled());
    // Corner 0 is the bottom left and corner 2 the one diagonally opposite. If they lay at x = 100
    // and x = 200, the point would be at 108.
    const std::array<engine::Vector3, 4> corners = needle->rectTransform()->GetWorldCorners();
    // Its pivot, the needle's point, is 8% in from the bottom left corner.
    const float pointX = corners[0].x + (corners[2].x - corners[0].x) * 0.08F;
    const float pointY = corners[0].y + (corners[2].y - corners[0].y) * 0.08F;
    EXPECT_NEAR(pointX, screen.x, 1.0F) << "its point is at the finger";
    EXPECT_NEAR(pointY, screen.y, 1.0F);
    input.ReleasePointer();
    game.Frames(1);
    EXPECT_FALSE(needle->enabled());

    const std::string total = std::to_string(candy->outerPath.size());
    const auto* count = game.Object("Canvas/Pieces Left/Count").GetComponent<engine::Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "1/" + total);
    const engine::Vector3 fullSize = piece.transform().localScale();
    // The three waits add up from the cut: full size at 0.5 seconds, visibly smaller at 0.9,
    // switched off by 1.4.
    game.Seconds(0.5);
    EXPECT_EQ(piece.transform().localScale(), fullSize) << "it tumbles a moment first";
    game.Seconds(0.4);
    EXPECT_LT(piece.transform().localScale().x, fullSize.x * 0.9F) << "then shrinks";
    game.Seconds(0.5);
    EXPECT_FALSE(piece.activeSelf()) << "and is gone";
    EXPECT_TRUE(candy->outerPath.back()->gameObject().activeSelf()) << "uncut pieces stay";
}

TEST_F(CandyLevel, BreakingThePieceOfTheShapeLosesAndTheSameCandyComesBack) {
    game.Tap("Canvas/Start Screen");
    game.Frames(1);
    engine::LogCapture log;
    // Ten outer pieces are left standing so that the level is still in play, not won, when the
    // inner piece breaks.
    CutEveryOuterPieceBut(10);
    Cut(*candy->innerPath.front());
    EXPECT_EQ(level->gameState, GameState::Failed);
    EXPECT_TRUE(log.Contains("GameOver"));
    const int outerLeft = candy->totalOuterPatch;
    Cut(*candy->outerPath.back());
    EXPECT_EQ(candy->totalOuterPatch, outerLeft) << "nothing counts after the shape broke";
    game.Seconds(1.2);
    ASSERT_TRUE(game.Shown("Canvas/Level Failed"));
    const auto* stat = game.Object("Canvas/Level Failed/Window/Stat").GetComponent<engine::Text>();
    ASSERT_NE(stat, nullptr);
    // With 120 outer pieces this reads "110/120". The press made after the loss must not appear in
    // it.
    EXPECT_EQ(stat->text, "Pieces cut: " + std::to_string(candy->outerPath.size() - 10) + "/" +
                              std::to_string(candy->outerPath.size()));
    // A loss leaves the saved number alone, which is why the retry below brings the first candy
    // again.
    EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler), 0);
    game.Tap("Canvas/Level Failed/Window/Retry");
    ASSERT_TRUE(game.WaitForScene(kCandyScene));
    game.Frames(2);
    EXPECT_EQ(Candy_::GameManager::Instance()->levelManager->candy->gameObject().name(),
              "Candy/Circle(Clone)");
}

TEST(CandyScene, EveryModelLoadsCleanly) {
    GameRun game;
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        // Written before the load, because the level chooses its model from this number while
        // starting.
        Prefs::Write(PrefKeys::CandyModeHandler, model);
        // A fresh capture for each model ties a warning to the model named in the trace.
        engine::LogCapture log;
        game.engine().scenes().LoadSceneAsync(kCandyScene);
        ASSERT_TRUE(game.WaitForScene(kCandyScene));
        game.Seconds(1.0);
        EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
        const Candy* candy = Candy_::GameManager::Instance()->levelManager->candy.get();
        ASSERT_NE(candy, nullptr);
        // Lower bounds rather than exact counts let the models differ in size, while a model that
        // lost most of its piece references still fails.
        EXPECT_GT(candy->outerPath.size(), 100U);
        EXPECT_GT(candy->innerPath.size(), 20U);
    }
}

}  // namespace

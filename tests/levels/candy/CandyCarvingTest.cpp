/*
 * Plays the carving in a loaded candy scene with simulated pointer input, then reads which pieces
 * are still held, the candy's own count, the game state, the screens and the sounds. Pieces can be
 * cut only during play, so a test that cuts calls TapToStart first. The last outer piece completes
 * the level and an inner piece fails it. The end screen follows about a second later, which is why
 * the tests wait 1.1 seconds before looking for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/Prefs.h"
#include "levels/candy/CandyParticles.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "tests/levels/candy/CandyScene.h"
#include "tests/support/LogProblems.h"

namespace {

using candy_testing::CandyScene;

// One model of 40 outer pieces (8 by 5) and two inner ones, and a pool of 10 break effects.
class CandyCarving : public ::testing::Test {
protected:
    // The transforms are collected before anything is cut, so a test can still ask about a piece
    // after it has come loose.
    void SetUp() override {
        scene.Load();
        for (std::size_t i = 0; i < 40; ++i) {
            outer.push_back(&scene.Outer(i).transform());
        }
        inner.push_back(&scene.Inner(0).transform());
        inner.push_back(&scene.Inner(1).transform());
    }

    // A piece is held only while it has a kinematic body and still carries its CandyPatch; losing
    // either one counts as cut.
    static bool Held(const engine::Transform& piece) {
        const auto* body = piece.gameObject().GetComponent<engine::Rigidbody>();
        return body != nullptr && body->isKinematic() &&
               piece.gameObject().GetComponent<CandyPatch>() != nullptr;
    }
    int HeldCount(const std::vector<engine::Transform*>& pieces) {
        int held = 0;
        for (const engine::Transform* piece : pieces) {
            held += Held(*piece) ? 1 : 0;
        }
        return held;
    }
    // Counts the voices sounding at this moment, so it has to be read soon after the cuts, before
    // the clips end.
    int CracksPlaying() {
        int playing = 0;
        for (const engine::ActiveVoice& voice :
             scene.engine().System<engine::AudioSystem>().ActiveVoices()) {
            playing += voice.clip != nullptr ? 1 : 0;
        }
        return playing;
    }
    // `count` must not exceed the 40 collected pieces, because the range is not checked.
    std::vector<engine::Transform*> FirstOuter(std::size_t count) {
        return {outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    CandyScene scene{{{.name = "Plate", .columns = 8, .rows = 5, .inner = 2}}};
    std::vector<engine::Transform*> outer;
    std::vector<engine::Transform*> inner;
};

TEST_F(CandyCarving, CompletesOnTheLastOuterPieceAndNotBefore) {
    Candy& candy = scene.candy();
    scene.TapToStart();
    EXPECT_EQ(candy.anim->currentStateName(), "Playing");

    scene.Slide(FirstOuter(39));
    // The candy's own count and the pieces really held are checked separately, so that the two
    // cannot drift apart unnoticed.
    EXPECT_EQ(candy.totalOuterPatch, 1);
    EXPECT_EQ(HeldCount(outer), 1);
    EXPECT_EQ(scene.state(), GameState::Play);
    EXPECT_LT(outer[0]->position().y, -2.5F) << "the first piece has fallen away";
    const auto* loose = outer[0]->gameObject().GetComponent<engine::MeshCollider>();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->isTrigger()) << "a loose piece collides with the world";

    scene.Slide({outer[39]});
    EXPECT_EQ(candy.totalOuterPatch, 0);
    EXPECT_EQ(scene.state(), GameState::Completed);
    EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler), 1) << "the next play takes the next model";
    EXPECT_TRUE(scene.Shown("Confetti"));
    // The confetti comes at once, while the end screen is still waiting for its delay.
    EXPECT_FALSE(scene.Shown("Level Completed"));
    scene.Seconds(1.1);
    EXPECT_TRUE(scene.Shown("Level Completed"));
    EXPECT_EQ(candy.anim->currentStateName(), "Done") << "\"Complete\" is set once";
    EXPECT_EQ(HeldCount(inner), 2);
}

TEST_F(CandyCarving, AnInnerPieceFailsTheLevelEvenWithOneOuterPieceLeft) {
    engine::LogCapture log;
    scene.TapToStart();
    scene.Slide(FirstOuter(39));
    // With 39 pieces cut the level is one piece from completion, so this shows that an inner piece
    // decides it whatever the outer count.
    scene.Slide({inner[1]});
    EXPECT_EQ(scene.state(), GameState::Failed);
    EXPECT_TRUE(log.Contains("GameOver"));

    scene.Slide({outer[39]});
    EXPECT_TRUE(Held(*outer[39])) << "no cutting after the end";
    EXPECT_EQ(scene.candy().totalOuterPatch, 1);
    EXPECT_EQ(scene.state(), GameState::Failed);
    scene.Seconds(1.1);
    EXPECT_TRUE(scene.Shown("Level Failed"));
    EXPECT_FALSE(scene.Shown("Level Completed"));
    // -1 is the fallback given to the read, so getting it back means that a failure stored no
    // index at all.
    EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler, -1), -1) << "a retry plays the same model";
}

TEST_F(CandyCarving, AfterAFailureSlidingOverTheCandyCountsNothingAndIsSilent) {
    scene.TapToStart();
    scene.Slide({inner[0]});
    ASSERT_EQ(scene.state(), GameState::Failed);
    EXPECT_EQ(CracksPlaying(), 0) << "the shape breaks without the candy's crack";
    scene.Slide(FirstOuter(8));
    // The slide crosses eight held pieces, yet all 40 stay, because the level has already failed.
    EXPECT_EQ(HeldCount(outer), 40);
    EXPECT_EQ(scene.candy().totalOuterPatch, 40);
    EXPECT_EQ(CracksPlaying(), 0);
    EXPECT_TRUE(Held(*inner[1]));
}

TEST_F(CandyCarving, NothingIsCutOnTheStartScreen) {
    EXPECT_TRUE(scene.Shown("Start Screen"));
    scene.Slide(FirstOuter(8));
    scene.Slide({inner[0]});
    EXPECT_EQ(HeldCount(outer), 40);
    EXPECT_EQ(HeldCount(inner), 2);
    EXPECT_EQ(scene.state(), GameState::Init);

    scene.TapToStart();
    EXPECT_FALSE(scene.Shown("Start Screen"));
    // Pieces 0 and 1 were also crossed on the start screen. Now they come off, 40 - 2 = 38, so
    // only the state made the difference.
    scene.Slide(FirstOuter(2));
    EXPECT_EQ(HeldCount(outer), 38) << "the same pieces cut once play has begun";
    EXPECT_EQ(CracksPlaying(), 2) << "a crack per outer piece";
}

TEST_F(CandyCarving, APointerMovedWithoutPressingCutsNothingAndATapCutsOnePiece) {
    scene.TapToStart();
    for (engine::Transform* piece : FirstOuter(16)) {
        scene.MoveTo(*piece);
    }
    scene.MoveTo(*inner[0]);
    EXPECT_EQ(HeldCount(outer), 40);
    EXPECT_EQ(scene.state(), GameState::Play);

    // Pressing without any movement is enough to cut the piece under the pointer, and only that
    // one: 40 - 1 = 39.
    scene.Press(*outer[20]);
    scene.Release();
    EXPECT_FALSE(Held(*outer[20]));
    EXPECT_EQ(HeldCount(outer), 39);
    EXPECT_EQ(scene.candy().totalOuterPatch, 39);
}

TEST_F(CandyCarving, TheEffectPoolRunsDryWithoutComplaint) {
    engine::LogCapture log;
    CandyParticles& pool = *CandyParticles::Instance();
    // A copy of the list, because the pool drops each effect from its own list as it is used, and
    // the test needs all ten afterwards.
    const std::vector<engine::Ref<engine::GameObject>> effects = pool.candyParticle;
    ASSERT_EQ(effects.size(), 10U);
    scene.TapToStart();
    // Read before the slide, since a cut piece falls away from the place where it broke.
    const engine::Vector3 tenth = outer[9]->position();
    // Twelve pieces meet ten effects, so the last two must break without one.
    scene.Slide(FirstOuter(12));
    EXPECT_EQ(HeldCount(outer), 28) << "all twelve broke";
    EXPECT_TRUE(pool.candyParticle.empty());
    for (const engine::Ref<engine::GameObject>& effect : effects) {
        EXPECT_TRUE(effect->activeSelf());
    }
    // Effects are taken in list order, so the tenth one belongs to the tenth piece.
    EXPECT_EQ(effects[9]->transform().position(), tenth) << "shown where its piece broke";
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
}

}  // namespace

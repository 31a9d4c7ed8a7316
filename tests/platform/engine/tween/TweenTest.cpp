/*
 * Steps an engine in frames of a tenth of a second and checks how tweens move objects and numbers,
 * finish, wait, get killed and report errors. Starting a tween returns a handle that sets its
 * ease, delay or completion callback and can later kill it, while the tween system does the work
 * in each frame. Many tests use the linear ease, so that the expected value is simply the elapsed
 * share of the distance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/tween/Tweens.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

constexpr double kFrame = 0.1;

// EXPECT_FLOAT_EQ allows a difference of four representable steps, far tighter than the 1e-4 used
// for values in mid-flight.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class Tweening : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }
    std::size_t Running() { return engine.System<engine::TweenSystem>().activeCount(); }

    engine::Engine engine;
    GameObject& coin = engine.CreateGameObject("Coin");
};

TEST_F(Tweening, EachKindArrivesExactlyAtItsTargetAtTheDuration) {
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.transform().SetPosition({100, 0, 0});
    GameObject& icon = engine.CreateGameObject("Icon", &canvas.transform());
    float counter = 0.0F;

    Tweens::Move(coin.transform(), {0.3F, -7.1F, 2.9F}, 0.5F);
    Tweens::MoveLocal(icon.transform(), {0.1F, 0.2F, 0.7F}, 0.5F);
    // The canvas scales and turns while its child icon moves. MoveLocal works in the parent's
    // space, so the icon's local target is not disturbed.
    Tweens::Scale(canvas.transform(), {2.2F, 0.3F, 1.7F}, 0.5F);
    Tweens::Rotate(canvas.transform(), {0, 90, 0}, 0.5F);
    // The transform is the object the tween belongs to, not the thing it changes: the value goes
    // to the callback, and the tween ends if that object is destroyed.
    Tweens::Float(canvas.transform(), 3.0F, 1234.5F, 0.5F,
                  [&counter](float value) { counter = value; });
    // Four frames are 0.4 of 0.5 seconds, so the five tweens must still run; the fifth frame
    // finishes them together.
    Frames(4);
    EXPECT_NE(counter, 1234.5F);
    EXPECT_EQ(Running(), 5U);
    Frames(1);
    ExpectExactly(coin.transform().position(), {0.3F, -7.1F, 2.9F});
    ExpectExactly(icon.transform().localPosition(), {0.1F, 0.2F, 0.7F});
    ExpectExactly(canvas.transform().localScale(), {2.2F, 0.3F, 1.7F});
    EXPECT_EQ(canvas.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(counter, 1234.5F);
    EXPECT_EQ(Running(), 0U) << "finished tweens are dropped";
}

TEST_F(Tweening, TheDefaultEaseOutCoversThreeQuartersByHalfTime) {
    GameObject& other = engine.CreateGameObject("Other");
    Tweens::Move(coin.transform(), {10, 0, 0}, 1.0F);
    Tweens::Move(other.transform(), {10, 0, 0}, 1.0F).SetEase(Ease::Linear);
    Tweens::Rotate(other.transform(), {0, 90, 0}, 1.0F).SetEase(Ease::Linear);
    Frames(5);
    // Halfway through, the default ease has covered 0.75 of the 10 units, where the linear one has
    // covered 0.5.
    EXPECT_NEAR(coin.transform().position().x, 7.5F, 1e-4F);
    EXPECT_NEAR(other.transform().position().x, 5.0F, 1e-4F);
    EXPECT_NEAR(other.transform().eulerAngles().y, 45.0F, 1e-3F);
}

TEST_F(Tweening, CompletionIsCalledOnceAndMayStartTheNextTween) {
    int completions = 0;
    // Declared outside the callback, so the handle of the tween started inside it can still be
    // checked afterwards.
    Tween back;
    Tween out = Tweens::Move(coin.transform(), {1, 0, 0}, 0.3F).OnComplete([&] {
        ++completions;
        back = Tweens::Move(coin.transform(), Vector3::zero(), 0.3F).SetEase(Ease::Linear);
    });
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(out.isActive());
    EXPECT_TRUE(back.isActive());
    Frames(1);
    // One frame of three has passed for the way back, so a third of the distance is done. The new
    // tween did not advance in the frame whose callback started it.
    EXPECT_NEAR(coin.transform().position().x, 2.0F / 3.0F, 1e-4F);
    Frames(5);
    EXPECT_EQ(completions, 1);
    ExpectExactly(coin.transform().position(), Vector3::zero());
}

TEST_F(Tweening, ADelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    Tweens::Move(coin.transform(), {10, 0, 0}, 1.0F).SetDelay(0.5F).SetEase(Ease::Linear);
    // 0.4 seconds is still within the delay, so moving the coin now changes where the tween will
    // start.
    Frames(4);
    EXPECT_EQ(coin.transform().position(), Vector3::zero());
    coin.transform().SetPosition({2, 0, 0});
    Frames(6);
    // One second has passed, half of it delay. Half of the way from 2 to 10 is 6; a start value
    // read at creation would have given 5.
    EXPECT_NEAR(coin.transform().position().x, 6.0F, 1e-4F) << "halfway from where it was";
    Frames(5);
    ExpectExactly(coin.transform().position(), {10, 0, 0});
}

TEST_F(Tweening, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween tween = Tweens::Move(coin.transform(), {10, 0, 0}, 1.0F).SetEase(Ease::Linear);
    tween.OnComplete([&completions] { ++completions; });
    Frames(3);
    tween.Kill();
    Frames(10);
    EXPECT_NEAR(coin.transform().position().x, 3.0F, 1e-4F);
    EXPECT_FALSE(tween.isActive());
    // The handle no longer refers to a running tween, so asking for the end neither moves the coin
    // nor calls the callback.
    tween.Kill(true);
    EXPECT_EQ(completions, 0) << "a killed tween stays killed";

    Tween finished =
        Tweens::Scale(coin.transform(), {4, 4, 4}, 1.0F).OnComplete([&] { ++completions; });
    Frames(2);
    // Passing true to a running tween sets the target value and calls OnComplete at once; the
    // frames after it must not call it again.
    finished.Kill(true);
    ExpectExactly(coin.transform().localScale(), {4, 4, 4});
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(completions, 1);
    // A handle that was never given a tween must accept the call too.
    Tween().Kill(true);
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensQuietly) {
    int completions = 0;
    Tween move =
        Tweens::Move(coin.transform(), {10, 0, 0}, 1.0F).OnComplete([&] { ++completions; });
    Tween count = Tweens::Float(coin.transform(), 0, 1, 1.0F, [](float) {}).OnComplete([&] {
        ++completions;
    });
    Frames(3);
    engine.Destroy(coin);
    // A frame passes before the handles are checked, so the test asks just that the tweens have
    // ended by then. Neither the destruction nor the later Kill(true) counts as completion.
    Frames(1);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(count.isActive());
    move.Kill(true);
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Running(), 0U);
}

TEST_F(Tweening, TimeScaleZeroFreezesEveryTween) {
    Tweens::Move(coin.transform(), {10, 0, 0}, 1.0F).SetEase(Ease::Linear);
    Frames(2);
    engine.time().SetTimeScale(0.0F);
    // Five seconds' worth of frames pass, yet the tween keeps its 2 of 10 units and needs the
    // remaining 8 frames of running time.
    Frames(50);
    EXPECT_NEAR(coin.transform().position().x, 2.0F, 1e-4F);
    engine.time().SetTimeScale(1.0F);
    Frames(8);
    ExpectExactly(coin.transform().position(), {10, 0, 0});
}

TEST_F(Tweening, FailingGameCodeAndBadCallsAreLogged) {
    engine::LogCapture log;
    GameObject& other = engine.CreateGameObject("Other");
    Tweens::Move(coin.transform(), {1, 0, 0}, 0.2F).OnComplete([] {
        throw std::runtime_error("the coin's counter is gone");
    });
    // A negative duration is logged, and the target is still reached.
    Tween instant = Tweens::Move(other.transform(), {5, 0, 0}, -1.0F);
    // The braces make an empty callback. With nothing to receive the value no tween is started,
    // and the handle is inactive from the beginning.
    Tween nothing = Tweens::Float(coin.transform(), 0, 1, 1.0F, {});
    EXPECT_FALSE(nothing.isActive());
    // Two frames finish the 0.2 second move, whose callback throws. The exception must end up in
    // the log with the coin's name and not escape from the step.
    Frames(2);
    EXPECT_TRUE(
        log.ContainsPart("the coin's counter is gone (in the OnComplete of a tween of Coin"));
    EXPECT_TRUE(log.Contains("Tween duration -1.000000: it completes at once"));
    EXPECT_TRUE(log.ContainsPart("Tweens.Float on Coin"));
    ExpectExactly(other.transform().position(), {5, 0, 0});
    EXPECT_FALSE(instant.isActive());
}

}  // namespace

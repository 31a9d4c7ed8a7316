// The menu's street shows the player character strolling on the trigger-driven rig: its state
// volumes make it walk, ring the middle door (and dance) and stand, standing idle it waves at
// the camera, and it only moves while the rig lets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "gamekit/Prefs.h"
#include "levels/ringbell/player/Controller.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Transform.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

using testing_support::GameRun;

namespace {

TEST(MenuWalker, TheStateVolumesOnItsStrollSwitchTheRigAndItsAnimation) {
    GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    engine::LogCapture log;
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Frames(1);
    const Controller& rig = *game.Object("Walker").GetComponent<Controller>();
    const engine::Animator& animation =
        *game.Object("Walker/Model").GetComponent<engine::Animator>();
    const engine::Transform& walker = game.Object("Walker").transform();
    const engine::Vector3 start = walker.position();
    EXPECT_TRUE(rig.canMove);

    std::set<Controller::PlayerState> states;
    std::set<std::string> motions;
    bool movedWhileRinging = false;
    int wavingFrames = 0;
    // A wave anywhere but standing idle, turned to the camera (the menu looks along +z).
    bool wavedAmiss = false;
    float farthest = 0.0F;
    bool wasFree = true;
    engine::Vector3 last = walker.position();
    // Two rounds of the stroll: left end, door, right end, door.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        game.Frames(1);
        states.insert(rig.playerState);
        motions.insert(animation.currentStateName());
        // The frame the ring starts, the rig sets itself at the door.
        if (!rig.canMove && !wasFree && (walker.position() - last).sqrMagnitude() > 1e-8F) {
            movedWhileRinging = true;
        }
        if (animation.currentStateName() == "Wave") {
            ++wavingFrames;
            const bool still = (walker.position() - last).sqrMagnitude() < 1e-8F;
            const float facing = walker.eulerAngles().y;
            wavedAmiss = wavedAmiss || !still || std::abs(facing - 180.0F) > 2.0F ||
                         rig.playerState != Controller::PlayerState::Idle;
        }
        wasFree = rig.canMove;
        last = walker.position();
        farthest = std::max(farthest, (last - start).magnitude());
    }
    EXPECT_EQ(states, (std::set<Controller::PlayerState>{Controller::PlayerState::Idle,
                                                         Controller::PlayerState::Walk,
                                                         Controller::PlayerState::RingBell}));
    EXPECT_TRUE(motions.contains("Ring")) << "rang at the door";
    EXPECT_TRUE(motions.contains("Dance")) << "and danced after";
    EXPECT_TRUE(motions.contains("Locomotion"));
    // At the start and at the right end, each round.
    EXPECT_GT(wavingFrames, 60) << "waved";
    EXPECT_FALSE(wavedAmiss) << "only standing idle, facing the camera";
    EXPECT_FALSE(movedWhileRinging) << "the stroll waits while the rig rings";
    EXPECT_GT(farthest, 4.0F) << "strolled from one end to the other";
    EXPECT_NEAR(walker.position().y, 0.0F, 1e-4F) << "on the pavement";
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
}

TEST(MenuWalker, RingsAtTheDoorFacingIt) {
    GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    const Controller& rig = *game.Object("Walker").GetComponent<Controller>();
    ASSERT_TRUE(
        game.WaitUntil([&] { return rig.playerState == Controller::PlayerState::RingBell; }, 20.0));
    const engine::Transform& door = game.Object("Menu Street/Stroll/At The Door").transform();
    const engine::Transform& walker = game.Object("Walker").transform();
    EXPECT_NEAR(walker.position().x, door.position().x, 1e-3F);
    EXPECT_NEAR(walker.position().z, door.position().z, 1e-3F);
    EXPECT_NEAR(walker.eulerAngles().y, 0.0F, 0.5F) << "towards the door";
    EXPECT_FALSE(rig.canMove);
    game.Seconds(Controller::kRingSeconds + 0.1);
    EXPECT_TRUE(rig.canMove) << "free to stroll on";
}

}  // namespace

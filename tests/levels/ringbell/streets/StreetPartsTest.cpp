// Every street of the build carries its HUD's zoom button, the neighbours' beacons over the roofs,
// a HUD inside the safe area, the pause on focus loss and the player's outfit, and each works.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamekit/Prefs.h"
#include "levels/common/CameraManager.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/finish/Tracker.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "shell/screens/PauseOnFocusLoss.h"
#include "shell/screens/SafeAreaPanel.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kStreets[] = {2, 3, 4, 5, 6, 10};

TEST(StreetParts, EveryStreetHasThemAndTheyWork) {
    for (const int scene : kStreets) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameRun game;
        Prefs::Write(PrefKeys::CameraZoom, 1.0F);
        game.engine().scenes().LoadSceneAsync(scene);
        ASSERT_TRUE(game.WaitForScene(scene));
        game.Seconds(1.5);

        // The zoom button takes the follow camera up, and the choice is kept.
        const engine::FramingTransposer* body =
            GameManager::GM->cameraManager->normelCam->transposer();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->followOffset.y, 15.0F, 0.01F);
        EXPECT_TRUE(game.Shown("Canvas/HUD/Zoom/Zoom Out"));
        game.Tap("Canvas/HUD/Zoom");
        game.Seconds(1.2);
        EXPECT_NEAR(body->followOffset.y, 20.0F, 0.01F);
        EXPECT_EQ(Prefs::Read(PrefKeys::CameraZoom), -1.0F);
        EXPECT_TRUE(game.Shown("Canvas/HUD/Zoom/Zoom In"));

        // A neighbour out in the street has its beacon above the roofs.
        const auto neighbours =
            game.engine().FindObjectsOfType<FollowAI>(engine::IncludeInactive::Yes);
        ASSERT_FALSE(neighbours.empty());
        FollowAI& neighbour = *neighbours.front();
        neighbour.gameObject().SetActive(true);
        game.Frames(2);
        const auto* beacon = neighbour.gameObject().GetComponentInChildren<Tracker>();
        ASSERT_NE(beacon, nullptr);
        const engine::Vector3 at = beacon->transform().position();
        EXPECT_NEAR(at.x, neighbour.transform().position().x, 0.01F);
        EXPECT_NEAR(at.z, neighbour.transform().position().z, 0.01F);
        EXPECT_FLOAT_EQ(at.y, 6.5F);

        // The HUD fills the safe area, which is the whole window here.
        const auto* panel = game.Object("Canvas/HUD").GetComponent<SafeAreaPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->android);
        const auto* rect = game.Object("Canvas/HUD").GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchorMin, engine::Vector2(0, 0));
        EXPECT_EQ(rect->anchorMax, engine::Vector2(1, 1));

        EXPECT_NE(game.engine().FindObjectOfType<PauseOnFocusLoss>(), nullptr);

        // The player is dressed: one look and one hat among the alternatives.
        const engine::Transform& player = GameManager::GM->playerAnimator->transform();
        for (const char* alternatives : {"Looks", "Hats"}) {
            int worn = 0;
            for (const engine::Transform* each : player.Find(alternatives)->children()) {
                worn += each->gameObject().activeSelf() ? 1 : 0;
            }
            EXPECT_EQ(worn, 1) << alternatives;
        }
    }
}

// The sneak button shows whether the player sneaks; the bell to ring has its marker bouncing
// over it.
TEST(StreetLooks, TheSneakButtonShowsItsStateAndTheBellsMarkerBounces) {
    GameRun game;
    game.engine().scenes().LoadSceneAsync(4);
    ASSERT_TRUE(game.WaitForScene(4));
    game.Seconds(1.0);
    const PlayerCharacter& player = *GameManager::GM->playerAnimator;
    EXPECT_TRUE(game.Shown("Canvas/HUD/Sneak/Off"));
    EXPECT_FALSE(game.Shown("Canvas/HUD/Sneak/On"));
    game.Tap("Canvas/HUD/Sneak");
    game.Frames(1);
    EXPECT_TRUE(player.isSneaking);
    EXPECT_TRUE(game.Shown("Canvas/HUD/Sneak/On"));
    EXPECT_FALSE(game.Shown("Canvas/HUD/Sneak/Off"));
    game.Tap("Canvas/HUD/Sneak");
    game.Frames(1);
    EXPECT_FALSE(player.isSneaking);
    EXPECT_TRUE(game.Shown("Canvas/HUD/Sneak/Off"));

    const engine::Transform& marker = game.Object("House 1/Bell/Marker").transform();
    float lowest = 100.0F;
    float highest = -100.0F;
    for (int frame = 0; frame < 60; ++frame) {
        game.Frames(1);
        lowest = std::min(lowest, marker.position().y);
        highest = std::max(highest, marker.position().y);
    }
    EXPECT_GT(highest - lowest, 0.3F) << "it bounces";
    EXPECT_GT(lowest, 2.5F) << "over the door";
}

}  // namespace

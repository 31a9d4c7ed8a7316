/*
 * Checks a camera that sweeps while its watched volume is empty and fails the level once the
 * player has stayed in that volume for a second. The fixture adds the camera and the volume to the
 * shared street, and each test moves the player or lets time pass and then reads the camera's
 * timer, colour and head angle along with the game state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/ringbell/detection/CCTVCamera.h"
#include "platform/engine/render/Material.h"
#include "tests/levels/ringbell/detection/StreetScene.h"

namespace {

using street_scene::Street;

// A camera whose head sweeps 30 degrees either way, watching a volume 10 units to the right.
constexpr const char* kCamera = R"(,
    {"name": "CCTV", "id": 40, "components": [{"type": "CCTVCamera", "fields": {
        "radarRotationSpeed": 2, "radarRotationAngle": 30, "timeToSpotPlayer": 1,
        "cam": {"ref": 41}, "projector": {"ref": 42}}}], "children": [
        {"name": "Head", "id": 41},
        {"name": "Projector", "id": 42, "components": [
            {"type": "Projector", "fields": {"material": {"asset": "ConeColour"}}}]}]},
    {"name": "Watched", "position": [10, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [3, 2, 3], "isTrigger": true}},
        {"type": "CCTVTrigger", "fields": {"cam": {"ref": 40}}}]})";

class SecurityCamera : public ::testing::Test {
protected:
    void SetUp() override {
        street.Load();
        camera = &street.Get<CCTVCamera>("CCTV");
    }

    Street street{kCamera};
    CCTVCamera* camera = nullptr;
};

TEST_F(SecurityCamera, SweepsWhileNobodyIsInItsVolume) {
    float widest = 0.0F;
    for (int frame = 0; frame < 120; ++frame) {
        street.Seconds(street_scene::kFrame);
        float yaw = camera->cam->transform().localEulerAngles().y;
        // Angles come back as 0 to 360, so a head turned 30 degrees to the left reads 330 and has
        // to become -30 before its size is compared.
        yaw = yaw > 180.0F ? yaw - 360.0F : yaw;
        EXPECT_LT(std::abs(yaw), 31.0F);
        widest = std::max(widest, std::abs(yaw));
    }
    EXPECT_GT(widest, 29.0F);
    EXPECT_EQ(camera->playerVisibleTimer, 0.0F);
    EXPECT_EQ(camera->projectorMaterial->color, engine::Color::white());
}

TEST_F(SecurityCamera, ReportsOnceAndKeepsWatching) {
    // Placing the player also steps one frame, which is enough for the trigger to have told the
    // camera by the next line.
    street.PlacePlayer({10, 0, 0});
    ASSERT_TRUE(camera->CanSeePlayer);
    // 0.9 s stays under the second the camera needs, and the 0.2 s after it goes past.
    street.Seconds(0.9);
    EXPECT_EQ(street.State(), GameManager::GameState::Start);
    street.Seconds(0.2);
    EXPECT_EQ(street.State(), GameManager::GameState::LevelFailed);
    EXPECT_EQ(camera->projectorMaterial->color, engine::Color::red());

    // Puts the game back into play by hand, so that a second report would show as another failed
    // level during the next 2 s.
    GameManager::GM->gameState = GameManager::GameState::Start;
    street.Seconds(2.0);
    EXPECT_EQ(street.State(), GameManager::GameState::Start) << "no second report";
    EXPECT_TRUE(camera->gameObject().activeSelf());

    // With the level failed, the player's leaving is ignored, so the flag keeps its last value.
    GameManager::GM->gameState = GameManager::GameState::LevelFailed;
    street.PlacePlayer({0, 0, -20});
    EXPECT_TRUE(camera->CanSeePlayer) << "leaving outside play leaves the camera seeing";
}

}  // namespace

/*
 * Checks the component that switches between light images and opens the privacy page. The fixture
 * builds the objects in code instead of loading a scene, and the tests read back which image is
 * active and which index the component remembers.
 */
#include <gtest/gtest.h>

#include "gamekit/Constant.h"
#include "levels/common/CanvasManagaer_RedLight.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "tests/support/GameRun.h"

namespace {

// The race's light images: green shown, red hidden, as a level authors them.
class LightImages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine& engine = game.engine();
        green = &engine.CreateGameObject("Green");
        red = &engine.CreateGameObject("Red");
        red->SetActive(false);
        hub = &engine.CreateGameObject("Canvas").AddComponent<CanvasManagaer_RedLight>();
        // Position in this list is the number passed to ChangeLight: 0 is green, 1 is red.
        hub->redgreenlight = {green, red};
        // One frame lets the component start before a test calls it.
        game.Frames(1);
    }

    testing_support::GameRun game;
    engine::GameObject* green = nullptr;
    engine::GameObject* red = nullptr;
    CanvasManagaer_RedLight* hub = nullptr;
};

TEST_F(LightImages, ShowOneLightAtATime) {
    EXPECT_TRUE(green->activeSelf()) << "green from the start";
    EXPECT_FALSE(red->activeSelf());
    hub->ChangeLight(1);
    EXPECT_FALSE(green->activeSelf());
    EXPECT_TRUE(red->activeSelf());
    EXPECT_EQ(hub->preLight, 1);
    hub->ChangeLight(0);
    EXPECT_TRUE(green->activeSelf());
    EXPECT_FALSE(red->activeSelf());
}

TEST_F(LightImages, AnImageThatIsNotThereChangesNothing) {
    engine::LogCapture log;
    // With two images, 2 is the first index past the end. The request is logged and refused, so
    // both the shown image and preLight stay as they were.
    hub->ChangeLight(2);
    EXPECT_TRUE(log.Contains("CanvasManagaer_RedLight: there is no light image 2"));
    EXPECT_TRUE(green->activeSelf());
    EXPECT_EQ(hub->preLight, 0);
}

TEST_F(LightImages, ThePrivacyButtonOpensThePolicyPage) {
    hub->PPlicy();
    // The count is checked first because front() on an empty list is undefined.
    ASSERT_EQ(game.urls().opened().size(), 1U);
    EXPECT_EQ(game.urls().opened().front(), Constant::PP());
}

}  // namespace

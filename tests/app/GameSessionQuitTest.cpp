/*
 * Starts a session on a temporary save, steps one frame, then has the game ask to quit and checks
 * that the session reports success.
 */
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "platform/engine/core/Application.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(GameSession, TheGameAskingToQuitEndsTheRunNormally) {
    testing_support::TempFolder data;
    GameOptions options;
    options.assetsFolder = GAME_ASSETS_FOLDER;
    options.dataFolder = data.path();
    engine::services::RecordingUrlOpener urlOpener;
    auto session = GameSession::Start(options, urlOpener);
    ASSERT_NE(session, nullptr);
    session->Step(1.0 / 60.0);
    // An empty result means still running, which is different from having finished with code 0.
    EXPECT_EQ(session->finishedWith(), std::nullopt);

    engine::Application::Quit();
    // The request shows at once, with no further Step.
    EXPECT_EQ(session->finishedWith(), 0) << "the runner stops after this frame, with success";
    session->Shutdown(1);
    EXPECT_TRUE(session->engine().isQuitting());
}

}  // namespace

/*
 * Plays the game from a restart to its menu and taps real buttons, watching whether the sound
 * manager's source is playing.
 */
#include <gtest/gtest.h>

#include "gamekit/Prefs.h"
#include "platform/engine/audio/AudioSource.h"
#include "shell/settings/SoundManager.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

// The menu's buttons click through its sound manager, and the sound switch silences them.
TEST(MenuClicks, TheButtonsClickUntilTheSoundIsSwitchedOff) {
    GameRun game;
    // Written before the restart so that the new launch finds it and reaches scene 1.
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Frames(2);
    const SoundManager* sounds = SoundManager::FindInstance();
    ASSERT_NE(sounds, nullptr);
    const engine::AudioSource& source = *sounds->audioSource;
    EXPECT_FALSE(source.isPlaying());

    game.Tap("Canvas/Facebook");
    EXPECT_TRUE(source.isPlaying()) << "a click";
    // The click has to end first, or the silence checked later would prove nothing.
    game.Seconds(1.0);
    ASSERT_FALSE(source.isPlaying());

    game.Tap("Canvas/Settings");
    // The switch sits in the drop-down, so the settings button is tapped before it.
    game.Tap("Canvas/Settings/Drop Down/Sound");
    game.Tap("Canvas/Facebook");
    EXPECT_FALSE(source.isPlaying()) << "sound off: no click";
}

}  // namespace

/*
 * Checks which sounds the two managers start, where and how loud, by reading the audio system's
 * active voices after calls or button clicks. The test clips last two seconds, so a voice is still
 * there when it is counted. An empty list means that nothing was started, which differs from a
 * voice that plays at volume zero. Log captures tell a silent refusal from one that is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/view/Camera.h"
#include "shell/settings/AudioClips.h"
#include "shell/settings/AudioManager.h"
#include "shell/settings/Setting.h"
#include "shell/settings/SoundManager.h"
#include "tests/shell/settings/SettingsScene.h"

namespace {

using engine::Vector3;
using settings_test::kClosePopupButton;
using settings_test::kOpenPopupButton;
using settings_test::kSettingsButton;
using settings_test::kSoundButton;

class SoundPlayback : public ::testing::Test {
protected:
    engine::Ref<engine::AudioClip> Coin() { return game.Clip("Sounds/Coin"); }

    settings_test::SettingsScene game;
};

TEST_F(SoundPlayback, SoundOffSurvivesARestartAndSilencesEverySound) {
    game.Launch();
    // The sound button is inside the drop-down, so the panel is opened first.
    game.Click(kSettingsButton);
    game.Click(kSoundButton);

    // The new launch has to bring the switch back from the store, as the static state starts at
    // on.
    game.Launch();
    ASSERT_EQ(Setting::soundState, 0);
    SoundManager::Instance()->PlayClip(Coin());
    SoundManager::Instance()->ClipAtPoint(Coin(), 1.0F);
    SoundManager::Instance()->ClipAtDistance(Coin(), {1, 2, 3}, 1.0F);
    AudioManager::Instance()->ClipAtDistance(Coin(), {1, 2, 3}, 1.0F);
    EXPECT_TRUE(game.Voices().empty()) << "the managers check the switch";

    // This call doesn't look at the switch, so one voice appears; the listener volume of 0 then
    // makes its resulting volume 0.
    AudioManager::Instance()->OneShotClip(Coin());
    const auto voices = game.Voices();
    ASSERT_EQ(voices.size(), 1U) << "an unchecked sound still plays";
    EXPECT_EQ(voices[0].clip, Coin());
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.0F) << "but the listener volume silences it";
}

TEST_F(SoundPlayback, WithSoundOnTheManagersPlayOnTheirSourceAndAtPositions) {
    game.Launch();
    SoundManager& sounds = *SoundManager::Instance();
    sounds.PlayClip(Coin());
    // No position is given here; the sound is expected at the main camera.
    sounds.ClipAtPoint(Coin(), 0.5F);
    sounds.ClipAtDistance(Coin(), {1, 2, 3}, 0.25F);

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(sounds.cam, camera) << "the main camera is remembered";
    struct Expected {
        Vector3 position;
        float volume;
        float spatialBlend;
    };
    // In the order of the three calls. The manager's own source plays flat, with a blend of 0,
    // while the two sounds at positions are fully spatial, with a blend of 1.
    const std::vector<Expected> expected = {
        {sounds.gameObject().transform().position(), 1.0F, 0.0F},
        {camera->transform().position(), 0.5F, 1.0F},
        {{1, 2, 3}, 0.25F, 1.0F},
    };
    const auto voices = game.Voices();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(voices.size(), expected.size());
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(voices[i].clip, Coin());
        EXPECT_EQ(voices[i].settings.position, expected[i].position) << i;
        EXPECT_FLOAT_EQ(voices[i].settings.volume, expected[i].volume) << i;
        EXPECT_FLOAT_EQ(voices[i].settings.spatialBlend, expected[i].spatialBlend) << i;
    }
}

TEST_F(SoundPlayback, GetClipMatchesTheFirstEntryOfExactlyThatName) {
    game.Launch();
    const AudioClips& clips = *AudioClips::Instance();
    engine::LogCapture log;
    EXPECT_EQ(clips.GetClip("Coin"), Coin()) << "the first of the two entries named Coin";
    EXPECT_EQ(clips.GetClip("Open"), game.Clip("Sounds/Open"));
    // Near misses must fail: other case, a trailing space and the empty name give null and no
    // closest match.
    for (const char* miss : {"coin", "COIN", "Coin ", ""}) {
        EXPECT_EQ(clips.GetClip(miss), nullptr) << miss;
    }
    EXPECT_TRUE(log.Contains("AudioClips.GetClip: no sound named \"coin\""));
}

TEST_F(SoundPlayback, PopupButtonsPlayOnlyASetClipWhileEnabled) {
    for (const bool enabled : {true, false}) {
        // Rewritten before the launch, because the manager takes its setting from the scene file.
        game.WriteScenes({.popupSoundEnabled = enabled});
        game.Launch();
        engine::LogCapture log;
        // The closing button goes first, while no voice is playing that could hide a wrong one.
        game.Click(kClosePopupButton);
        EXPECT_TRUE(game.Voices().empty()) << "no closing sound is set";
        game.Click(kOpenPopupButton);
        const auto voices = game.Voices();
        // The assertion stops the test before voices[0] is read from an empty list.
        ASSERT_EQ(voices.size(), enabled ? 1U : 0U);
        if (enabled) {
            EXPECT_EQ(voices[0].clip, game.Clip("Sounds/Open"));
        }
        // An unset popup sound and a disabled manager are both normal, so neither may log
        // anything.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(SoundPlayback, AManagerWithoutASourceLogsInsteadOfPlaying) {
    game.Launch(1);
    engine::LogCapture log;
    // The launch leaves the sound switched on, so the missing source is the reason for the
    // silence, and each manager names its own method and object in the log.
    SoundManager::Instance()->PlayClip(Coin());
    AudioManager::Instance()->OneShotClip(Coin());
    EXPECT_TRUE(game.Voices().empty());
    EXPECT_TRUE(log.Contains("SoundManager.PlayClip on Audio: audioSource is not set"));
    EXPECT_TRUE(log.Contains("AudioManager.OneShotClip on Audio: audioSource is not set"));
}

}  // namespace

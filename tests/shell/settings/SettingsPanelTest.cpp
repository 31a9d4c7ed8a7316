/*
 * Checks the settings panel by launching a scene, pressing its buttons at screen positions and
 * reading four places where a switch shows: the static state, the stored key, the icon and the
 * listener volume. A launch sets the static states back to on and reopens the same store, so a
 * second launch shows what was really saved. The drop-down is hidden after a default launch and
 * has to be opened before its buttons are pressed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"
#include "shell/settings/Setting.h"
#include "tests/shell/settings/SettingsScene.h"

namespace {

using settings_test::Get;
using settings_test::kSettingsButton;
using settings_test::kSoundButton;
using settings_test::kVibrationButton;

class SettingsPanel : public ::testing::Test {
protected:
    // The drop-down and its buttons, whether shown or not.
    engine::GameObject& DropDown() {
        return game.engine().Find("Canvas")->transform().Find("DropDown")->gameObject();
    }
    // Finds the button under the drop-down and returns a reference into its Image, so the result
    // must not be kept across a launch. The button and its Image have to exist.
    const std::string& Icon(const char* button) {
        return DropDown()
            .transform()
            .Find(button)
            ->gameObject()
            .GetComponent<engine::Image>()
            ->sprite;
    }
    bool HasKey(const char* key) { return game.store().HasKey(key); }
    // Expects the hidden drop-down of a default launch, as the button flips it rather than opening
    // it. A failed assertion here leaves only this helper; the calling test goes on.
    void OpenPanel() {
        game.Click(kSettingsButton);
        ASSERT_TRUE(DropDown().activeSelf());
    }

    settings_test::SettingsScene game;
};

TEST_F(SettingsPanel, AFreshInstallHasBothSwitchesOn) {
    game.Launch();
    EXPECT_EQ(Setting::soundState, 1);
    EXPECT_EQ(Setting::vibrationState, 1);
    EXPECT_EQ(Icon("Sound"), "SoundOn");
    EXPECT_EQ(Icon("Vibration"), "VibrationOn");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0F);
    EXPECT_FALSE(HasKey("SoundVolume")) << "showing the switches stores nothing";
    EXPECT_FALSE(HasKey("Vibration"));
}

TEST_F(SettingsPanel, TheDropDownFlipsOnceAtStartAndOnEachPressOfTheSettingsButton) {
    for (const bool shownInScene : {true, false}) {
        // The scene file must be rewritten before the launch that reads it. With true the
        // drop-down goes shown, hidden at start, shown, hidden; with false it is the reverse.
        game.WriteScenes({.dropDownActive = shownInScene});
        game.Launch();
        EXPECT_EQ(DropDown().activeSelf(), !shownInScene);
        game.Click(kSettingsButton);
        EXPECT_EQ(DropDown().activeSelf(), shownInScene);
        game.Click(kSettingsButton);
        EXPECT_EQ(DropDown().activeSelf(), !shownInScene);
    }
}

TEST_F(SettingsPanel, TheSoundButtonStoresTheSwitchAndSetsTheListenerVolume) {
    game.Launch();
    OpenPanel();
    game.Click(kSoundButton);
    EXPECT_EQ(Setting::soundState, 0);
    EXPECT_EQ(game.store().GetInt("SoundVolume"), 0);
    EXPECT_EQ(Icon("Sound"), "SoundOff");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0F);
    EXPECT_EQ(Icon("Vibration"), "VibrationOn");
    // Pressing one switch must not write the other's key, which stays absent as on a fresh
    // install.
    EXPECT_FALSE(HasKey("Vibration"));

    // A second press goes back to 1 and stores it; the key is not removed.
    game.Click(kSoundButton);
    EXPECT_EQ(Setting::soundState, 1);
    EXPECT_EQ(game.store().GetInt("SoundVolume"), 1);
    EXPECT_EQ(Icon("Sound"), "SoundOn");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0F);
}

TEST_F(SettingsPanel, TheVibrationButtonChangesOnlyItsIconAndKey) {
    game.Launch();
    OpenPanel();
    game.Click(kVibrationButton);
    EXPECT_EQ(Setting::vibrationState, 0);
    EXPECT_EQ(game.store().GetInt("Vibration"), 0);
    EXPECT_EQ(Icon("Vibration"), "VibrationOff");
    EXPECT_EQ(Setting::soundState, 1);
    EXPECT_EQ(Icon("Sound"), "SoundOn");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0F);
    EXPECT_FALSE(HasKey("SoundVolume"));

    game.Click(kVibrationButton);
    EXPECT_EQ(Setting::vibrationState, 1);
    EXPECT_EQ(game.store().GetInt("Vibration"), 1);
    EXPECT_EQ(Icon("Vibration"), "VibrationOn");
}

TEST_F(SettingsPanel, APanelReadsTheStoredSwitchesWhenItStarts) {
    game.Launch();
    OpenPanel();
    game.Click(kSoundButton);
    game.Click(kVibrationButton);

    // The launch first sets both states to 1, so the zeros below can only come from the store.
    game.Launch();
    EXPECT_EQ(Setting::soundState, 0);
    EXPECT_EQ(Setting::vibrationState, 0);
    EXPECT_EQ(Icon("Sound"), "SoundOff");
    EXPECT_EQ(Icon("Vibration"), "VibrationOff");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0F);
}

TEST_F(SettingsPanel, BadSettingsAndStoredValuesAreLoggedAndLeftAlone) {
    // The first launch is needed to open the store; the bad values written to it are then read by
    // the second launch.
    game.Launch(1);
    game.store().SetInt("SoundVolume", 2);
    game.store().SetInt("Vibration", -1);
    // Created between the launches, so it holds just the messages of the second one.
    engine::LogCapture log;
    game.Launch(1);

    EXPECT_TRUE(log.Contains("Setting: stored SoundVolume is 2, not 0 or 1; using 1"));
    EXPECT_TRUE(log.Contains("Setting: stored Vibration is -1, not 0 or 1; using 1"));
    // The state picks the picture: 1 needs a second entry, but the broken scene lists only
    // "SoundOff" at 0.
    EXPECT_TRUE(log.Contains("Setting on Settings: soundIconSprite has no picture 1 (it holds 1)"));
    EXPECT_TRUE(log.Contains("Setting on Settings: vibrationIcon is not set"));
    EXPECT_TRUE(log.Contains("Setting on Settings: dropDown is not set"));
    EXPECT_EQ(Setting::soundState, 1);
    EXPECT_EQ(Setting::vibrationState, 1);
    // With no picture for state 1 the icon keeps the one from the scene file.
    EXPECT_EQ(Get<engine::Image>(game.engine().Find("Canvas/Sound")).sprite, "Unchanged");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0F);

    // Called directly because the broken scene has no buttons. The state goes from 1 to 0, which
    // does have a picture, so the icon changes this time.
    Get<Setting>(game.engine().Find("Canvas/Settings")).SetSound();
    EXPECT_EQ(game.store().GetInt("SoundVolume"), 0) << "the toggle repairs the stored value";
    EXPECT_EQ(Get<engine::Image>(game.engine().Find("Canvas/Sound")).sprite, "SoundOff");
}

}  // namespace

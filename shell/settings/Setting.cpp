/*
 * Turns two stored 0/1 preferences into the shared switch states, their icons and the listener
 * volume. Start reads both keys and then flips the panel. Later a toggle flips the shared state,
 * writes it, and runs the same Init method again, so icon and volume follow what is read back from
 * the store. A missing icon or picture costs a log line and leaves the state change in force.
 */
#include "shell/settings/Setting.h"

#include <cstddef>
#include <string>

#include "gamekit/Prefs.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace {

// Only the toggles write these keys, so anything but 0 or 1 is damage: fall back to the default.
int ReadSwitch(const IntPrefKey& key) {
    const int stored = Prefs::Read(key);
    if (stored == 0 || stored == 1) {
        return stored;
    }
    // The damaged value is not overwritten here, so the warning returns on later reads until a
    // toggle writes 0 or 1.
    engine::Log::Warning("Setting: stored " + std::string(key.name) + " is " +
                         std::to_string(stored) + ", not 0 or 1; using " +
                         std::to_string(key.defaultValue));
    return key.defaultValue;
}

int Toggled(int state) {
    return state == 1 ? 0 : 1;
}

}  // namespace

void Setting::Operations(engine::OperationTable& table) {
    table.Add("InitSettings", &Setting::InitSettings);
    table.Add("InitSound", &Setting::InitSound);
    table.Add("InitVibration", &Setting::InitVibration);
    table.Add("SettingButton", &Setting::SettingButton);
    table.Add("SetSound", &Setting::SetSound);
    table.Add("SetVibration", &Setting::SetVibration);
}

void Setting::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("vibrationIcon", vibrationIcon);
    v.Field("vibrationIconSprite", vibrationIconSprite);
    v.Field("soundIcon", soundIcon);
    v.Field("soundIconSprite", soundIconSprite);
    v.Field("dropDown", dropDown);
}

void Setting::Start() {
    InitSettings();
}

void Setting::InitSettings() {
    InitSound();
    InitVibration();
    // Flips the panel from the state the scene left it in: one saved open is closed at start, one
    // saved closed is opened.
    SettingButton();
}

void Setting::InitSound() {
    soundState = ReadSwitch(PrefKeys::SoundVolume);
    ShowSwitch("soundIcon", soundIcon, "soundIconSprite", soundIconSprite, soundState);
    // ShowSwitch returns normally when an icon is missing, so the volume is set in that case too.
    engine::AudioListener::SetVolume(soundState == 1 ? 1.0F : 0.0F);
}

void Setting::InitVibration() {
    vibrationState = ReadSwitch(PrefKeys::Vibration);
    ShowSwitch("vibrationIcon", vibrationIcon, "vibrationIconSprite", vibrationIconSprite,
               vibrationState);
}

void Setting::SettingButton() {
    engine::GameObject* panel = dropDown.get();
    if (panel == nullptr) {
        engine::Log::Warning("Setting on " + gameObject().name() + ": dropDown is not set");
        return;
    }
    panel->SetActive(!panel->activeSelf());
}

void Setting::SetSound() {
    soundState = Toggled(soundState);
    // The write must come before InitSound, which reads the key back into soundState; the other
    // way round the old value would undo the toggle. From 1: state 0, stored 0, read back 0, off
    // picture, volume 0.
    Prefs::Write(PrefKeys::SoundVolume, soundState);
    InitSound();
}

void Setting::SetVibration() {
    vibrationState = Toggled(vibrationState);
    Prefs::Write(PrefKeys::Vibration, vibrationState);
    InitVibration();
}

void Setting::ShowSwitch(std::string_view iconName, const engine::Ref<engine::Image>& icon,
                         std::string_view spritesName, const std::vector<std::string>& sprites,
                         int state) const {
    const std::string where = "Setting on " + gameObject().name() + ": ";
    engine::Image* image = icon.get();
    if (image == nullptr) {
        engine::Log::Warning(where + std::string(iconName) + " is not set");
        return;
    }
    const auto index = static_cast<std::size_t>(state);
    // A negative state would have become a huge index and fails this test too. With one picture
    // and state 1, 1 >= 1 holds and the icon keeps its sprite.
    if (index >= sprites.size()) {
        engine::Log::Warning(where + std::string(spritesName) + " has no picture " +
                             std::to_string(state) + " (it holds " +
                             std::to_string(sprites.size()) + ")");
        return;
    }
    image->sprite = sprites[index];
}

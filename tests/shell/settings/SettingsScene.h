#pragma once

// A settings drop-down and the sound managers in a scene file of a temp folder, run by an
// engine over a real prefs file. Each run is a fresh launch of the game on the same device.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Math.h"
#include "platform/services/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace settings_test {

constexpr double kFrame = 1.0 / 60.0;

// Centres of the buttons, in screen pixels (one canvas unit is one pixel).
inline constexpr engine::Vector2 kSettingsButton{120, 1210};
inline constexpr engine::Vector2 kSoundButton{120, 1090};
inline constexpr engine::Vector2 kVibrationButton{120, 970};
inline constexpr engine::Vector2 kOpenPopupButton{600, 150};
inline constexpr engine::Vector2 kClosePopupButton{600, 270};

// The component of type T on the object; a missing one fails the test with an exception.
template <class T>
T& Get(const engine::GameObject* object) {
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        throw std::runtime_error("no such component");
    }
    return *component;
}

struct SceneOptions {
    bool dropDownActive = true;
    bool popupSoundEnabled = true;
};

class SettingsScene {
public:
    SettingsScene();

    // Scene 0 "Menu" is the well-formed panel; scene 1 "Broken" has bad settings.
    void WriteScenes(const SceneOptions& options = {}) const;

    // Ends the running game, if any, and launches it again on the same prefs file.
    void Launch(int scene = 0);

    engine::Engine& engine() { return *engine_; }
    engine::services::KeyValueStore& store() { return *store_; }
    void Frame() { engine_->Step(kFrame); }
    void Click(engine::Vector2 at);
    std::vector<engine::ActiveVoice> Voices() {
        return engine_->System<engine::AudioSystem>().ActiveVoices();
    }
    engine::Ref<engine::AudioClip> Clip(const std::string& name);

private:
    testing_support::TempFolder folder_;
    std::filesystem::path prefsFile_ = folder_.path() / "device" / "prefs.sqlite";
    std::unique_ptr<engine::services::KeyValueStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace settings_test

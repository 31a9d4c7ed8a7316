#pragma once

// Plays one-shot sounds for the rest of the game, the popup opening and closing sounds among
// them.

#include <string_view>

#include "gamekit/Singleton.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/view/Camera.h"

class AudioManager : public Singleton<AudioManager> {
public:
    bool isSoundEnabled = true;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> activatePopUp;
    engine::Ref<engine::AudioClip> disablePopUp;
    // The main camera, remembered on the first positioned sound.
    engine::Ref<engine::Camera> cam;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    // Plays whatever the sound switch says; the listener volume still applies.
    void OneShotClip(engine::Ref<engine::AudioClip> audioClip);
    void ClipAtDistance(engine::Ref<engine::AudioClip> clip, engine::Vector3 distance_,
                        float volume);
    void ActivatePopUp();
    void DisablePopUp();

private:
    // The popup sounds follow the single instance's isSoundEnabled.
    void PlayPopUpSound(const engine::Ref<engine::AudioClip>& sound, std::string_view operation);
    void PlayOnSource(const engine::Ref<engine::AudioClip>& clip, std::string_view operation);
};

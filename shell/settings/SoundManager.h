#pragma once

// Plays the game's sounds while the sound switch is on: on its own source, or as positioned
// one-shots.

#include "gamekit/Singleton.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/view/Camera.h"

class SoundManager : public Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // The main camera, remembered on the first positioned sound.
    engine::Ref<engine::Camera> cam;

    void Fields(engine::FieldVisitor& v) override;

    void PlayClip(engine::Ref<engine::AudioClip> clip);
    // At the main camera's position.
    void ClipAtPoint(engine::Ref<engine::AudioClip> clip, float volume);
    void ClipAtDistance(engine::Ref<engine::AudioClip> clip, engine::Vector3 distance_,
                        float volume);
};

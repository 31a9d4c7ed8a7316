#pragma once

// AudioListener: the ears, on the camera; positioned sounds are heard from its object. The
// volume and the pause belong to the whole game (to the running engine): volume 0 silences
// every sound, which is how the sound switch of the settings works.

#include "platform/engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // 0..1; 1 until set.
    static float volume();
    static void SetVolume(float volume);
    // Everything holds still while paused.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine

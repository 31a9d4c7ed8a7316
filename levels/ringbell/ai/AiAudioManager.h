#pragma once

// The neighbour's voice hooks, called by its view cone. The neighbours speak no lines in this
// game: the hooks keep the idle timer and the voice choice but play nothing.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class AudioSource;
}
class FollowAI;

class AiAudioManager : public engine::Behaviour {
public:
    engine::Ref<FollowAI> _AI;
    engine::Ref<engine::AudioSource> audioSource;
    float idleDelayValue = 0.0F;
    bool maleVoice = false;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void LoadSpeechClips();
    void PlayerEnter();
    void OnOpenDoor();
    void IdleSoundEffects(float delay);
};

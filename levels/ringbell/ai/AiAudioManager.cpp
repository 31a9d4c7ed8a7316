/*
 * Keeps a voice choice and an idle timer for a neighbour, with its four hooks reachable by name
 * through Operations.
 */
#include "levels/ringbell/ai/AiAudioManager.h"

#include "levels/ringbell/ai/FollowAI.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Operations.h"

void AiAudioManager::Operations(engine::OperationTable& table) {
    table.Add("LoadSpeechClips", &AiAudioManager::LoadSpeechClips);
    table.Add("PlayerEnter", &AiAudioManager::PlayerEnter);
    table.Add("OnOpenDoor", &AiAudioManager::OnOpenDoor);
    table.Add("IdleSoundEffects", &AiAudioManager::IdleSoundEffects);
}

void AiAudioManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_AI", _AI);
    v.Field("audioSource", audioSource);
    v.Field("idleDelayValue", idleDelayValue);
}

void AiAudioManager::LoadSpeechClips() {
    // The gender is the name of the skin picked in FollowAI::Awake, so this gives false if called
    // earlier or if there are no skins.
    maleVoice = _AI && _AI->gender == "Male";
}

// The neighbours have no lines to say when they spot the player or open their door.
void AiAudioManager::PlayerEnter() {
}

void AiAudioManager::OnOpenDoor() {
}

void AiAudioManager::IdleSoundEffects(float delay) {
    // Meant for one call a frame, as each call adds one frame's time. With a delay of 2 and frames
    // of 0.5 s, the fourth call resets the timer.
    idleDelayValue += time().deltaTime();
    if (idleDelayValue >= delay) {
        idleDelayValue = 0.0F;
    }
}

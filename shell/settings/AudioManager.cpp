/*
 * Plays one-shots on audioSource and hands positioned sounds to PositionedSound. The two obey
 * different switches: popup sounds follow isSoundEnabled, positioned ones follow
 * Setting::soundState, and OneShotClip checks neither. PlayPopUpSound puts its checks in front of
 * PlayOnSource, where the one-shots meet.
 */
#include "shell/settings/AudioManager.h"

#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "shell/settings/PositionedSound.h"

void AudioManager::Operations(engine::OperationTable& table) {
    table.Add("ActivatePopUp", &AudioManager::ActivatePopUp);
    table.Add("DisablePopUp", &AudioManager::DisablePopUp);
}

void AudioManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("isSoundEnabled", isSoundEnabled);
    v.Field("audioSource", audioSource);
    v.Field("activatePopUp", activatePopUp);
    v.Field("disablePopUp", disablePopUp);
    v.Field("cam", cam);
}

void AudioManager::OneShotClip(engine::Ref<engine::AudioClip> audioClip) {
    PlayOnSource(audioClip, "OneShotClip");
}

void AudioManager::ClipAtDistance(engine::Ref<engine::AudioClip> clip, engine::Vector3 distance_,
                                  float volume) {
    // Despite its name, distance_ is used as the position to play at. PositionedSound fills cam
    // through the reference, so later calls find it set.
    PositionedSound::AtPosition(cam, clip, distance_, volume);
}

void AudioManager::ActivatePopUp() {
    PlayPopUpSound(activatePopUp, "ActivatePopUp");
}

void AudioManager::DisablePopUp() {
    PlayPopUpSound(disablePopUp, "DisablePopUp");
}

void AudioManager::PlayPopUpSound(const engine::Ref<engine::AudioClip>& sound,
                                  std::string_view operation) {
    const AudioManager* instance = Instance();
    // A popup sound that is switched off or has no clip is an ordinary case and is skipped without
    // a warning, unlike a missing audioSource.
    if (instance == nullptr || !instance->isSoundEnabled || !sound) {
        return;
    }
    PlayOnSource(sound, operation);
}

// The operation name serves only the warning, to show which call found no source.
void AudioManager::PlayOnSource(const engine::Ref<engine::AudioClip>& clip,
                                std::string_view operation) {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) {
        engine::Log::Warning("AudioManager." + std::string(operation) + " on " +
                             gameObject().name() + ": audioSource is not set");
        return;
    }
    source->PlayOneShot(clip);
}

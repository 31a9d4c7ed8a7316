/*
 * Sends a clip along one of two paths: PlayClip tests the shared sound switch itself and uses the
 * manager's own source, while the positioned calls lend `cam` to PositionedSound, which fills it
 * on first use.
 */
#include "shell/settings/SoundManager.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "shell/settings/PositionedSound.h"
#include "shell/settings/Setting.h"

void SoundManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("audioSource", audioSource);
    v.Field("cam", cam);
}

void SoundManager::PlayClip(engine::Ref<engine::AudioClip> clip) {
    // Tested before the source, so a manager without one logs nothing while sound is off.
    if (Setting::soundState != 1) {
        return;
    }
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) {
        engine::Log::Warning("SoundManager.PlayClip on " + gameObject().name() +
                             ": audioSource is not set");
        return;
    }
    source->PlayOneShot(clip);
}

void SoundManager::ClipAtPoint(engine::Ref<engine::AudioClip> clip, float volume) {
    PositionedSound::AtCamera(cam, clip, volume, "SoundManager.ClipAtPoint");
}

void SoundManager::ClipAtDistance(engine::Ref<engine::AudioClip> clip, engine::Vector3 distance_,
                                  float volume) {
    // distance_ is handed on as a world position, not as an offset.
    PositionedSound::AtPosition(cam, clip, distance_, volume);
}

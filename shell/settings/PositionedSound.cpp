/*
 * Plays a clip at the main camera or at a given position, as long as Setting::soundState is 1. The
 * camera reference belongs to the caller; it is filled here and kept for later calls.
 */
#include "shell/settings/PositionedSound.h"

#include <string>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "shell/settings/Setting.h"

namespace PositionedSound {
namespace {

void RememberMainCamera(engine::Ref<engine::Camera>& cam) {
    // The lookup runs only while the reference is empty.
    if (!cam) {
        cam = engine::Camera::main();
    }
}

}  // namespace

void AtCamera(engine::Ref<engine::Camera>& cam, const engine::Ref<engine::AudioClip>& clip,
              float volume, std::string_view caller) {
    // Tested first, so that muted sounds neither look for a camera nor warn about one.
    if (Setting::soundState != 1) {
        return;
    }
    RememberMainCamera(cam);
    engine::Camera* camera = cam.get();
    if (camera == nullptr) {
        engine::Log::Warning(std::string(caller) + ": no main camera to play the sound at");
        return;
    }
    engine::AudioSource::PlayClipAtPoint(clip, camera->transform().position(), volume);
}

void AtPosition(engine::Ref<engine::Camera>& cam, const engine::Ref<engine::AudioClip>& clip,
                engine::Vector3 position, float volume) {
    if (Setting::soundState != 1) {
        return;
    }
    // The position is already known, so a missing camera does not stop this sound.
    RememberMainCamera(cam);
    engine::AudioSource::PlayClipAtPoint(clip, position, volume);
}

}  // namespace PositionedSound

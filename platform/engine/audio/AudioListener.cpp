/*
 * Registers each listener with the audio system while it is enabled, and forwards the static
 * volume and pause calls to the running engine's audio system. Both values live in that system,
 * not in a listener, so they outlast any one listener. With no engine running, reads quietly give
 * the defaults (volume 1, not paused), while writes log a warning and are dropped.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

namespace engine {
namespace {

AudioSystem* RunningAudio(std::string_view call) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Warning("AudioListener." + std::string(call) + ": no engine is running");
        return nullptr;
    }
    return &engine->System<AudioSystem>();
}

}  // namespace

void AudioListener::OnEnable() {
    engine().System<AudioSystem>().Register(*this);
}

void AudioListener::OnDisable() {
    engine().System<AudioSystem>().Unregister(*this);
}

float AudioListener::volume() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->System<AudioSystem>().listenerVolume() : 1.0F;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* audio = RunningAudio("SetVolume")) {
        audio->SetListenerVolume(volume);
    }
}

bool AudioListener::pause() {
    Engine* engine = Engine::Current();
    return engine != nullptr && engine->System<AudioSystem>().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* audio = RunningAudio("SetPause")) {
        audio->SetListenerPaused(paused);
    }
}

}  // namespace engine

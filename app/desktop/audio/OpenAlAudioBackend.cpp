/*
 * Opens the default output device and passes ownership of it to OpenAlBackend::Create, which
 * closes it again if no context can be made.
 */
#include "app/desktop/audio/OpenAlAudioBackend.h"

#include <AL/alc.h>

#include "app/desktop/audio/OpenAlBackend.h"
#include "platform/engine/log/Log.h"

std::unique_ptr<engine::AudioBackend> OpenOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        engine::Log::Warning("OpenAL: no sound device could be opened; the game plays silent");
        return nullptr;
    }
    return desktop_audio::OpenAlBackend::Create(device, nullptr);
}

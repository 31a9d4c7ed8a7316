/*
 * Finds clips by name in a list read from scene data. The search stops at the first match, so a
 * later entry with the same name is not reached.
 */
#include "shell/settings/AudioClips.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

void Sounds::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("audioClip", audioClip);
}

void AudioClips::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("sounds", sounds);
}

engine::Ref<engine::AudioClip> AudioClips::GetClip(std::string_view name) const {
    for (const Sounds& entry : sounds) {
        if (entry.name == name) {
            return entry.audioClip;
        }
    }
    // The warning gives the name asked for, which the null result cannot tell.
    engine::Log::Warning("AudioClips.GetClip: no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

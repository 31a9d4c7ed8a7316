/*
 * Calls RegisterType once for each audio type that files may name; a further type needs its own
 * line here.
 */
#include "platform/engine/audio/AudioTypes.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/TypeOf.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioClip>();
    RegisterType<AudioSource>();
    RegisterType<AudioListener>();
}

}  // namespace engine

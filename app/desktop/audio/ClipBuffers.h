#pragma once

// One OpenAL buffer per clip, made on the clip's first play and kept while the clip lives. A
// clip's samples never change, so the copy stays right; once the clip is destroyed its handle
// reads null and the buffer can go. Needs the owning device's context to be current.

#include <AL/al.h>

#include <unordered_map>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/ObjectId.h"
#include "platform/engine/core/Ref.h"

namespace desktop_audio {

class ClipBuffers {
public:
    ClipBuffers() = default;
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;
    ~ClipBuffers() { ReleaseAll(); }

    // The clip's buffer, made now if it has none; 0 (with a log line) when OpenAL refuses it.
    ALuint BufferFor(const engine::AudioClip& clip);

    // Buffers whose clips are gone. Detach them from every source, then call ReleaseGone.
    std::vector<ALuint> GoneBuffers() const;
    void ReleaseGone();
    // Every source must have let go of the buffers first.
    void ReleaseAll();

    std::size_t size() const { return buffers_.size(); }

private:
    struct Entry {
        engine::Ref<const engine::AudioClip> clip;
        ALuint buffer = 0;
    };

    std::unordered_map<engine::ObjectId, Entry> buffers_;
};

}  // namespace desktop_audio

/*
 * Converts float clips to 16-bit PCM and caches one OpenAL buffer per clip under the clip's id.
 * BufferFor fills the cache, and ReleaseGone drops the entries whose clip reference has turned
 * null. OpenAL refuses to delete a buffer that a source still holds, so release takes two steps:
 * GoneBuffers names the buffers, the caller detaches them, then ReleaseGone deletes them.
 */
#include "app/desktop/audio/ClipBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/log/Log.h"

namespace desktop_audio {
namespace {

// Whole 16-bit samples come back exactly as the WAV file held them.
std::vector<std::int16_t> ToPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        // Multiplying by 32768 maps -1.0 to -32768 and 0.5 to 16384, but 1.0 to 32768, one above
        // the 16-bit range, hence the cap before the cast.
        const float scaled = std::round(std::clamp(sample, -1.0F, 1.0F) * 32768.0F);
        return static_cast<std::int16_t>(std::min(scaled, 32767.0F));
    });
    return pcm;
}

}  // namespace

void ClipBuffers::ReleaseAll() {
    for (const auto& [id, entry] : buffers_) {
        alDeleteBuffers(1, &entry.buffer);
    }
    buffers_.clear();
}

ALuint ClipBuffers::BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) {
        return it->second.buffer;
    }
    const std::vector<std::int16_t> pcm = ToPcm16(clip.samples());
    // Clears an error left by an earlier call, which would otherwise be blamed on this clip.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip.frequency());
    }
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        engine::Log::Error("OpenAL: cannot load clip " + clip.name() + " (" +
                           std::to_string(clip.frameCount()) + " frames at " +
                           std::to_string(clip.frequency()) + " Hz): " + alGetString(error));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.emplace(clip.id(), Entry{clip, buffer});
    return buffer;
}

std::vector<ALuint> ClipBuffers::GoneBuffers() const {
    std::vector<ALuint> gone;
    for (const auto& [id, entry] : buffers_) {
        if (!entry.clip) {
            gone.push_back(entry.buffer);
        }
    }
    return gone;
}

void ClipBuffers::ReleaseGone() {
    std::erase_if(buffers_, [](const auto& item) {
        if (item.second.clip) {
            return false;
        }
        alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}

}  // namespace desktop_audio

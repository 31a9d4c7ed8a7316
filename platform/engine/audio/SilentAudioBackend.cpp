/*
 * Keeps time for voices without producing sound, so playback ends when it would on a device. A
 * voice is active exactly as long as its id is in the map: Start adds it, and Stop or reaching the
 * end in Advance removes it. Calls with an id that is not there do nothing or give zero.
 */
#include "platform/engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "platform/engine/audio/AudioClip.h"

namespace engine {
namespace {

// Frame times are sums of floats; a microsecond is far below one sample.
constexpr double kEndTolerance = 1e-6;

bool HasEnded(double time, double length) {
    return time + kEndTolerance >= length;
}

}  // namespace

VoiceId SilentAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings,
                                  double offsetSeconds) {
    const VoiceId id = nextId_++;
    Voice voice;
    voice.length =
        clip.frequency() > 0 ? static_cast<double>(clip.frameCount()) / clip.frequency() : 0.0;
    voice.pitch = settings.pitch;
    voice.loop = settings.loop;
    voice.time = offsetSeconds > 0.0 ? offsetSeconds : 0.0;
    // The length check keeps fmod from dividing by zero; an empty looping clip counts as ended
    // instead. An offset of 2.5 s into a 1 s loop starts at 0.5 s.
    if (voice.loop && voice.length > 0.0) {
        voice.time = std::fmod(voice.time, voice.length);
    } else if (HasEnded(voice.time, voice.length)) {
        // The id is returned but not stored, so the caller sees a voice that has already ended.
        return id;
    }
    voices_.emplace(id, voice);
    return id;
}

void SilentAudioBackend::SetSettings(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        // Only pitch and loop affect timing. Switching loop off lets the current pass run to its
        // end.
        it->second.pitch = settings.pitch;
        it->second.loop = settings.loop;
    }
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

bool SilentAudioBackend::IsActive(VoiceId voice) const {
    return voices_.contains(voice);
}

double SilentAudioBackend::PlaybackTime(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.time : 0.0;
}

void SilentAudioBackend::SetListener(Vector3 /*position*/, Quaternion /*rotation*/) {
}

void SilentAudioBackend::SetAllPaused(bool paused) {
    allPaused_ = paused;
}

void SilentAudioBackend::Advance(double seconds) {
    if (allPaused_ || seconds <= 0.0) {
        return;
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.paused) {
            // Clip time moves by real time times pitch: 0.5 s at pitch 2 moves 1 s, and at pitch 0
            // the voice stands still but stays active.
            voice.time += seconds * voice.pitch;
            if (voice.loop && voice.length > 0.0) {
                voice.time = std::fmod(voice.time, voice.length);
            } else if (HasEnded(voice.time, voice.length)) {
                // Erasing returns the next entry, so the increment below must be skipped.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace engine

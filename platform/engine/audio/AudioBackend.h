#pragma once

// AudioBackend: what actually plays the voices. The audio system drives it once per frame and
// whenever a source starts, pauses or stops, or is asked about its playback. The headless build
// uses SilentAudioBackend; a desktop build plugs in a device with AudioSystem::SetBackend.
//
// A voice is one playing instance of a clip. Its settings arrive worked out: the volume already
// holds the source's volume and mute, a one-shot's scale and the listener's volume. Positions
// are world positions; how spatialBlend and the distances shape the loudness is the backend's
// affair. A voice that has ended is forgotten: it reads as inactive and further calls on it do
// nothing.
//
// A clip's samples never change, so a backend may keep a copy per clip; Ref<AudioClip> of the
// clip reads as null once the clip is gone, which tells it when to let the copy go.

#include <cstdint>

#include "platform/engine/math/Math.h"

namespace engine {

class AudioClip;

// 0 is never a voice.
using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1.0F;
    // Playback rate, at least 0: 2 plays twice as fast (and an octave up).
    float pitch = 1.0F;
    bool loop = false;
    Vector3 position = Vector3::zero();
    // 0 plays flat, 1 fully at `position`.
    float spatialBlend = 0.0F;
    float minDistance = 1.0F;
    float maxDistance = 500.0F;
};

class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // Starts `clip` `offsetSeconds` into it (seconds of the clip at pitch 1).
    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings,
                          double offsetSeconds) = 0;
    virtual void SetSettings(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Until the voice ends or is stopped; a paused voice is still active.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Seconds into the clip (at pitch 1).
    virtual double PlaybackTime(VoiceId voice) const = 0;

    virtual void SetListener(Vector3 position, Quaternion rotation) = 0;
    // The listener's pause: every voice holds still.
    virtual void SetAllPaused(bool paused) = 0;
    // `seconds` of real time have passed since the last call. A device plays on its own and
    // may use this only to notice the voices that have ended.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine

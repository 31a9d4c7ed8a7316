#pragma once

// engine::AudioBackend on an OpenAL device. Each voice takes an OpenAL source from a pool that
// grows up to `voiceLimit`; when every source is busy, a new voice takes over the oldest voice
// that does not loop, and when all of them loop it is not played (logged). Voices that have
// ended go back to the pool in Advance. Timing (IsActive, PlaybackTime) comes from OpenAL.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/desktop/audio/ClipBuffers.h"
#include "app/desktop/audio/ListenerSpace.h"
#include "platform/engine/audio/AudioBackend.h"

namespace desktop_audio {

inline constexpr std::size_t kDefaultVoiceLimit = 32;

class OpenAlBackend final : public engine::AudioBackend {
public:
    // Takes over `device` (closing it on failure too). `contextAttributes` is a zero-ended
    // list for alcCreateContext, or null. Null (with a log line) when no context can be made.
    static std::unique_ptr<OpenAlBackend> Create(ALCdevice* device, const ALCint* contextAttributes,
                                                 std::size_t voiceLimit = kDefaultVoiceLimit);
    ~OpenAlBackend() override;

    engine::VoiceId Start(const engine::AudioClip& clip, const engine::VoiceSettings& settings,
                          double offsetSeconds) override;
    void SetSettings(engine::VoiceId voice, const engine::VoiceSettings& settings) override;
    void Stop(engine::VoiceId voice) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    bool IsActive(engine::VoiceId voice) const override;
    double PlaybackTime(engine::VoiceId voice) const override;
    void SetListener(engine::Vector3 position, engine::Quaternion rotation) override;
    void SetAllPaused(bool paused) override;
    void Advance(double seconds) override;

    // Voices holding a source (ended ones count until Advance).
    std::size_t voiceCount() const { return voices_.size(); }
    // Clips with a buffer on the device.
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        int frequency = 0;
        engine::VoiceSettings settings;
        bool paused = false;
        // alSourcePlay not called yet: the voice was paused from its start.
        bool pending = true;
        // Where playback begins, in frames.
        ALint startFrame = 0;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context, std::size_t voiceLimit);

    void MakeCurrent() const;
    ALuint TakeSource();
    void FreeVoice(Voice& voice);
    void Apply(const Voice& voice) const;
    void ApplyPause(Voice& voice) const;
    bool HasEnded(const Voice& voice) const;
    void ReapEnded();
    void FreeVoicesIf(const std::function<bool(const Voice&)>& condition);
    void ReleaseGoneClips();

    ALCdevice* device_;
    ALCcontext* context_;
    std::size_t voiceLimit_;
    // Sources made so far; the free ones wait in freeSources_.
    std::size_t sourceCount_ = 0;
    std::vector<ALuint> freeSources_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    // Emptied while the context is still current, in the destructor.
    ClipBuffers buffers_;
    ListenerPose listener_;
    engine::VoiceId nextId_ = 1;
    bool allPaused_ = false;
};

}  // namespace desktop_audio

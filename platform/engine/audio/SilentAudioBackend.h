#pragma once

// A backend without a device: nothing is heard, but every voice keeps exact time. A voice ends
// after its clip's length (less its start offset) divided by its pitch of advanced time;
// looping voices never end; paused ones hold still.

#include <unordered_map>

#include "platform/engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings,
                  double offsetSeconds) override;
    void SetSettings(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsActive(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void SetListener(Vector3 position, Quaternion rotation) override;
    void SetAllPaused(bool paused) override;
    void Advance(double seconds) override;

private:
    struct Voice {
        double length = 0.0;
        double time = 0.0;
        float pitch = 1.0F;
        bool loop = false;
        bool paused = false;
    };

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
};

}  // namespace engine

#pragma once

// AudioSystem: keeps the backend in step with the sources. Playback follows the engine's
// unscaled (real-time) clock; the backend is brought up to it whenever a source starts, pauses
// or is asked about its playback, and once per frame after LateUpdate, when the listener's pose
// and every playing voice's settings (volume, pitch, position) are handed over as well.
//
// Effective volume = source volume x one-shot scale x listener volume, or 0 when muted.

#include <memory>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;

// One voice as the backend plays it.
struct ActiveVoice {
    Ref<AudioClip> clip;
    Ref<AudioSource> source;
    VoiceSettings settings;
    bool oneShot = false;
    bool paused = false;
    // Seconds into the clip (at pitch 1).
    double time = 0.0;
};

class AudioSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Audio;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Plugs in a device; what was playing stops (delayed starts stay due).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // Everything playing, source by source, with its effective settings.
    std::vector<ActiveVoice> ActiveVoices();

    // Brings playback up to the engine's real-time clock: voices advance, delayed sounds start,
    // ended voices are dropped and finished temporary sources removed.
    void Sync();

    void AfterLateUpdate() override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    void PushListener();

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    // Enabled sources and listeners; they unregister when disabled.
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    double clock_ = 0.0;
    float listenerVolume_ = 1.0F;
    bool listenerPaused_ = false;
};

}  // namespace engine

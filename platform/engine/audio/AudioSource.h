#pragma once

// AudioSource: plays clips from its object. `clip` is the source's own sound (Play,
// PlayDelayed, loop); PlayOneShot adds sounds that overlap it and each other. A disabled source
// is silent.
//
// Playback runs on the real-time clock, as a device does: it goes on at time scale 0 (the game's
// pause) and holds still only while the source is paused or the listener's pause is on.
// Changes to the public settings reach the playing voices at the end of the frame.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class AudioSystem;
struct ActiveVoice;

class AudioSource final : public Behaviour {
public:
    Ref<AudioClip> clip;
    // 0..1.
    float volume = 1.0F;
    // Playback rate: 2 plays twice as fast, so a clip lasts half its length. Below 0 counts as 0.
    float pitch = 1.0F;
    bool mute = false;
    bool loop = false;
    // Plays `clip` each time the source becomes enabled.
    bool playOnAwake = true;
    // 0 plays flat, 1 fully at the object's position.
    float spatialBlend = 0.0F;
    float minDistance = 1.0F;
    float maxDistance = 500.0F;

    void Fields(FieldVisitor& visitor) override;
    static void Operations(OperationTable& table);

    void OnEnable() override;
    void OnDisable() override;

    // Plays `clip` from its start, in place of what `clip` was playing; one-shots go on.
    void Play();
    // Plays `clip` after `seconds` of real time; the source counts as playing meanwhile.
    void PlayDelayed(float seconds);
    // Plays `shot` once over whatever is playing, at `volumeScale` times the source's volume.
    void PlayOneShot(Ref<AudioClip> shot, float volumeScale = 1.0F);
    // Stops everything, one-shots and a delayed start included.
    void Stop();
    void Pause();
    void UnPause();
    // False while paused.
    bool isPlaying() const;
    // Seconds into `clip` (at pitch 1); 0 when it is not playing.
    float time() const;

    // Plays `sound` once at a world position on a temporary object ("One shot audio") that
    // removes itself when the sound has ended.
    static void PlayClipAtPoint(Ref<AudioClip> sound, Vector3 position, float volume = 1.0F);

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = 0;
        Ref<AudioClip> clip;
        float volumeScale = 1.0F;
        bool oneShot = false;
    };

    AudioSystem& system() const;
    bool CanPlay(const Ref<AudioClip>& sound, std::string_view call) const;
    VoiceSettings SettingsFor(const Voice& voice, float listenerVolume) const;
    Voice StartVoice(AudioSystem& audio, AudioClip& sound, bool oneShot, float volumeScale,
                     double offsetSeconds);
    void StopMainVoice(AudioBackend& backend);
    void SetVoicesPaused(bool paused);

    // Called by the audio system.
    void AdvanceDelay(AudioSystem& audio, double seconds);
    void DropEndedVoices(const AudioBackend& backend);
    void PushSettings(AudioBackend& backend, float listenerVolume) const;
    void StopVoices(AudioBackend& backend);
    void AppendVoices(std::vector<ActiveVoice>& voices, const AudioBackend& backend,
                      float listenerVolume);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    // Real-time seconds until a delayed start.
    std::optional<double> delay_;
    bool paused_ = false;
    bool removeWhenDone_ = false;
};

}  // namespace engine

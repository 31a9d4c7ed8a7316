/*
 * Turns play requests into backend voices and keeps track of them: one main voice for the source's
 * clip, a list of overlapping one-shots, and at most one pending delayed start. Starting, pausing
 * and querying first call AudioSystem::Sync, which calls back into AdvanceDelay and
 * DropEndedVoices on registered sources, so the state is current before it is read or changed.
 * SettingsFor computes a voice's settings both at its start and for later updates. One pause flag
 * covers the main voice, the one-shots and the delay's countdown.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

namespace engine {
namespace {

// Frame times are sums of floats; a microsecond early still counts as due.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void AudioSource::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("clip", clip);
    visitor.Field("volume", volume);
    visitor.Field("pitch", pitch);
    visitor.Field("mute", mute);
    visitor.Field("loop", loop);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("spatialBlend", spatialBlend);
    visitor.Field("minDistance", minDistance);
    visitor.Field("maxDistance", maxDistance);
}

void AudioSource::Operations(OperationTable& table) {
    table.Add("Play", &AudioSource::Play);
    table.Add("PlayDelayed", &AudioSource::PlayDelayed);
    table.Add("Stop", &AudioSource::Stop);
    table.Add("Pause", &AudioSource::Pause);
    table.Add("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    system().Register(*this);
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stopped while still registered: once off the system's list, the source's voices would get no
    // more settings and never be dropped.
    Stop();
    system().Unregister(*this);
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) {
        return;
    }
    AudioSystem& audio = system();
    // Time that has passed but not yet reached the backend is spent before the new voice exists;
    // otherwise the next Sync would advance the voice by time from before its start.
    audio.Sync();
    StopMainVoice(audio.backend());
    delay_.reset();
    // The pause must be lifted before StartVoice, which holds a new voice while the flag is set.
    // Paused one-shots resume here too.
    SetVoicesPaused(false);
    main_ = StartVoice(audio, *clip, false, 1.0F, 0.0);
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negated comparison so that NaN, like zero and negative delays, plays at once.
    if (!(seconds > 0.0F)) {
        Play();
        return;
    }
    if (!CanPlay(clip, "PlayDelayed")) {
        return;
    }
    AudioSystem& audio = system();
    audio.Sync();
    StopMainVoice(audio.backend());
    SetVoicesPaused(false);
    delay_ = seconds;
}

// Unlike Play, this leaves the pause flag alone: a shot added to a paused source is held until the
// source resumes.
void AudioSource::PlayOneShot(Ref<AudioClip> shot, float volumeScale) {
    if (!CanPlay(shot, "PlayOneShot")) {
        return;
    }
    AudioSystem& audio = system();
    audio.Sync();
    oneShots_.push_back(StartVoice(audio, *shot, true, Mathf::Max(volumeScale, 0.0F), 0.0));
}

void AudioSource::Stop() {
    StopVoices(system().backend());
    delay_.reset();
    // Cleared so that a later one-shot or delayed start is not held by a pause from before the
    // stop.
    paused_ = false;
}

void AudioSource::Pause() {
    // Time up to now still counts as played, because the voices are advanced before they are held.
    system().Sync();
    SetVoicesPaused(true);
}

void AudioSource::UnPause() {
    // Synced while the voices are still held, so the paused stretch is not added to their playback
    // or to a pending delay.
    system().Sync();
    SetVoicesPaused(false);
}

bool AudioSource::isPlaying() const {
    system().Sync();
    return !paused_ && (delay_ || main_ || !oneShots_.empty());
}

float AudioSource::time() const {
    AudioSystem& audio = system();
    audio.Sync();
    return main_ ? static_cast<float>(audio.backend().PlaybackTime(main_->id)) : 0.0F;
}

void AudioSource::PlayClipAtPoint(Ref<AudioClip> sound, Vector3 position, float volume) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("AudioSource.PlayClipAtPoint: no engine is running");
        return;
    }
    if (!sound || sound->empty()) {
        Log::Warning(std::string("AudioSource.PlayClipAtPoint: ") +
                     (sound ? "clip " + sound->name() + " has no samples" : "no clip"));
        return;
    }
    GameObject& object = engine->CreateGameObject("One shot audio");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = sound;
    source.volume = volume;
    source.spatialBlend = 1.0F;
    source.Play();
    // Set only after Play, whose Sync runs DropEndedVoices before the voice is started; with the
    // flag already set, that call would find nothing playing and destroy the object.
    source.removeWhenDone_ = true;
}

AudioSystem& AudioSource::system() const {
    return engine().System<AudioSystem>();
}

bool AudioSource::CanPlay(const Ref<AudioClip>& sound, std::string_view call) const {
    std::string problem;
    if (!isActiveAndEnabled()) {
        problem = "the source is disabled";
    } else if (!sound) {
        problem = "no clip";
    } else if (sound->empty()) {
        problem = "clip " + sound->name() + " has no samples";
    }
    if (!problem.empty()) {
        Log::Warning("AudioSource." + std::string(call) + " on " + transform().HierarchyPath() +
                     ": " + problem);
    }
    return problem.empty();
}

VoiceSettings AudioSource::SettingsFor(const Voice& voice, float listenerVolume) const {
    VoiceSettings settings;
    // Only the source's own volume is clamped, so a one-shot scale above 1 can push the product
    // past 1. Volume 0.8, scale 0.5 and listener volume 0.5 give 0.2.
    settings.volume = mute ? 0.0F : Mathf::Clamp01(volume) * voice.volumeScale * listenerVolume;
    settings.pitch = Mathf::Max(pitch, 0.0F);
    // A one-shot ignores the source's loop flag, or it would repeat with nothing to end it but a
    // stop.
    settings.loop = !voice.oneShot && loop;
    settings.position = transform().position();
    settings.spatialBlend = Mathf::Clamp01(spatialBlend);
    settings.minDistance = Mathf::Max(minDistance, 0.0F);
    settings.maxDistance = Mathf::Max(maxDistance, settings.minDistance);
    return settings;
}

AudioSource::Voice AudioSource::StartVoice(AudioSystem& audio, AudioClip& sound, bool oneShot,
                                           float volumeScale, double offsetSeconds) {
    // The id stays 0 until Start returns the real one; SettingsFor needs only the scale and the
    // one-shot flag.
    Voice voice{0, sound, volumeScale, oneShot};
    AudioBackend& backend = audio.backend();
    voice.id = backend.Start(sound, SettingsFor(voice, audio.listenerVolume()), offsetSeconds);
    if (paused_) {
        backend.SetPaused(voice.id, true);
    }
    return voice;
}

void AudioSource::StopMainVoice(AudioBackend& backend) {
    if (main_) {
        backend.Stop(main_->id);
        main_.reset();
    }
}

void AudioSource::SetVoicesPaused(bool paused) {
    paused_ = paused;
    AudioBackend& backend = system().backend();
    if (main_) {
        backend.SetPaused(main_->id, paused);
    }
    for (const Voice& voice : oneShots_) {
        backend.SetPaused(voice.id, paused);
    }
}

// Counts a delayed start down and begins the clip when it is due. With 0.010 s left and a step of
// 0.016 s the start is 0.006 s late, so at pitch 2 the clip begins 0.012 s in. Sync advances the
// backend before calling this, so the new voice does not receive the same step twice.
void AudioSource::AdvanceDelay(AudioSystem& audio, double seconds) {
    if (!delay_ || paused_) {
        return;
    }
    *delay_ -= seconds;
    if (*delay_ > kDueTolerance) {
        return;
    }
    // Started late by part of the last frame: begin that far into the clip.
    const double late = std::max(-*delay_, 0.0);
    // Cleared before the check, so a start that fails is reported once and not retried on the next
    // Sync. The clip is checked again because it may have changed or gone during the wait.
    delay_.reset();
    if (CanPlay(clip, "PlayDelayed")) {
        main_ = StartVoice(audio, *clip, false, 1.0F, late * Mathf::Max(pitch, 0.0F));
    }
}

void AudioSource::DropEndedVoices(const AudioBackend& backend) {
    if (main_ && !backend.IsActive(main_->id)) {
        main_.reset();
    }
    std::erase_if(oneShots_,
                  [&backend](const Voice& voice) { return !backend.IsActive(voice.id); });
    if (removeWhenDone_ && !main_ && oneShots_.empty() && !delay_) {
        // Cleared so that another Sync before the object is gone does not ask for its destruction
        // again.
        removeWhenDone_ = false;
        engine().Destroy(gameObject());
    }
}

void AudioSource::PushSettings(AudioBackend& backend, float listenerVolume) const {
    if (main_) {
        backend.SetSettings(main_->id, SettingsFor(*main_, listenerVolume));
    }
    for (const Voice& voice : oneShots_) {
        backend.SetSettings(voice.id, SettingsFor(voice, listenerVolume));
    }
}

// Leaves the delay and the pause flag untouched, which lets SetBackend silence a source while its
// delayed start stays due.
void AudioSource::StopVoices(AudioBackend& backend) {
    StopMainVoice(backend);
    for (const Voice& voice : oneShots_) {
        backend.Stop(voice.id);
    }
    oneShots_.clear();
}

// Lists the main voice first, then the one-shots in starting order; a pending delay has no voice
// and is left out. Times come straight from the backend, so the caller syncs first.
void AudioSource::AppendVoices(std::vector<ActiveVoice>& voices, const AudioBackend& backend,
                               float listenerVolume) {
    auto append = [&](const Voice& voice) {
        voices.push_back({voice.clip, this, SettingsFor(voice, listenerVolume), voice.oneShot,
                          paused_, backend.PlaybackTime(voice.id)});
    };
    if (main_) {
        append(*main_);
    }
    std::ranges::for_each(oneShots_, append);
}

}  // namespace engine

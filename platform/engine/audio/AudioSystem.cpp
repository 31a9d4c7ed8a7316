/*
 * Owns the backend and moves it, along with the registered sources, forward to the engine's
 * unscaled time. Sync does this work in a fixed order: voices advance, due delays start, ended
 * voices are dropped. AfterLateUpdate syncs first and then hands over the listener's pose and each
 * source's settings. Sources and listeners are held as plain pointers, so they must unregister
 * before they are destroyed.
 */
#include "platform/engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SilentAudioBackend.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      backend_(std::make_unique<SilentAudioBackend>()),
      clock_(engine.time().unscaledTime()) {
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend == nullptr) {
        Log::Error("AudioSystem.SetBackend: no backend given; keeping the current one");
        return;
    }
    Sync();
    // Voice ids belong to the backend that issued them, so they are stopped there and forgotten
    // before it is replaced.
    for (AudioSource* source : sources_) {
        source->StopVoices(*backend_);
    }
    backend_ = std::move(backend);
    // The new backend has not seen the current pause or the listener's pose, so both are passed on
    // at once.
    backend_->SetAllPaused(listenerPaused_);
    PushListener();
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = Mathf::Clamp01(volume);
    for (AudioSource* source : sources_) {
        source->PushSettings(*backend_, listenerVolume_);
    }
}

void AudioSystem::SetListenerPaused(bool paused) {
    // Time up to now still counts (or, when resuming, the paused stretch does not).
    Sync();
    listenerPaused_ = paused;
    backend_->SetAllPaused(paused);
}

std::vector<ActiveVoice> AudioSystem::ActiveVoices() {
    Sync();
    std::vector<ActiveVoice> voices;
    for (AudioSource* source : sources_) {
        source->AppendVoices(voices, *backend_, listenerVolume_);
    }
    return voices;
}

void AudioSystem::Sync() {
    const double now = engine_.time().unscaledTime();
    const double elapsed = now - clock_;
    // The clock moves on even while the listener is paused, which discards that time: paused at 10
    // s and resumed at 25 s, voices continue from where they were at 10 s.
    clock_ = now;
    if (elapsed > 0.0 && !listenerPaused_) {
        backend_->Advance(elapsed);
        for (AudioSource* source : sources_) {
            source->AdvanceDelay(*this, elapsed);
        }
    }
    // Runs even when no time has passed, and after the delayed starts, so a clip that began late
    // enough to be over already is dropped in the same call.
    for (AudioSource* source : sources_) {
        source->DropEndedVoices(*backend_);
    }
}

void AudioSystem::AfterLateUpdate() {
    Sync();
    PushListener();
    for (AudioSource* source : sources_) {
        source->PushSettings(*backend_, listenerVolume_);
    }
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would have its delay counted down twice per step.
    if (std::ranges::find(sources_, &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::Register(AudioListener& listener) {
    if (std::ranges::find(listeners_, &listener) != listeners_.end()) {
        return;
    }
    listeners_.push_back(&listener);
    if (listeners_.size() > 1) {
        Log::Warning(std::to_string(listeners_.size()) +
                     " audio listeners are enabled; only the first, on " +
                     listeners_.front()->transform().HierarchyPath() + ", is heard");
    }
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::PushListener() {
    // The earliest registered listener is used, and when it leaves the next one takes over. With
    // none registered, no new pose is sent.
    if (!listeners_.empty()) {
        const Transform& ears = listeners_.front()->transform();
        backend_->SetListener(ears.position(), ears.rotation());
    }
}

}  // namespace engine

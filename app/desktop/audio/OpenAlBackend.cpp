/*
 * Plays engine voices on pooled OpenAL sources. Start gives out an id, finds the clip's buffer and
 * a source, and records both in voices_; later calls look the id up and do nothing, or report an
 * idle voice, when it is not there. Apply sends volume, pitch, looping and position to the source,
 * while ApplyPause is the one place that starts or pauses it. Advance has to be called regularly,
 * as it returns ended voices to the pool and drops the buffers of destroyed clips. OpenAL acts on
 * the current context, so this one is selected before a source is touched.
 */
#include "app/desktop/audio/OpenAlBackend.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/log/Log.h"

namespace desktop_audio {

using engine::VoiceId;
using engine::VoiceSettings;

std::unique_ptr<OpenAlBackend> OpenAlBackend::Create(ALCdevice* device,
                                                     const ALCint* contextAttributes,
                                                     std::size_t voiceLimit) {
    if (device == nullptr) {
        engine::Log::Error("OpenAL: no device to play on");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, contextAttributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        engine::Log::Error(std::string("OpenAL: cannot make a context on the device: ") +
                           alcGetString(device, alcGetError(device)));
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // Distance is worked out per voice (ListenerSpace), so OpenAL only pans.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenAlBackend>(
        new OpenAlBackend(device, context, std::max<std::size_t>(voiceLimit, 1)));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, std::size_t voiceLimit)
    : device_(device), context_(context), voiceLimit_(voiceLimit) {
}

// Sources let go of their buffers before the buffers are deleted, since OpenAL will not delete an
// attached one, and both steps need the context. The context is made non-current before it is
// destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
    MakeCurrent();
    for (auto& [id, voice] : voices_) {
        FreeVoice(voice);
    }
    voices_.clear();
    alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    buffers_.ReleaseAll();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// An id is returned even when nothing plays: it is then missing from voices_, so IsActive says
// false and later calls on it have no effect.
VoiceId OpenAlBackend::Start(const engine::AudioClip& clip, const VoiceSettings& settings,
                             double offsetSeconds) {
    MakeCurrent();
    const VoiceId id = nextId_++;
    if (clip.empty() || clip.frequency() <= 0) {
        return id;
    }
    const auto frames = static_cast<double>(clip.frameCount());
    double startFrame = std::max(offsetSeconds, 0.0) * clip.frequency();
    // A loop wraps its offset: 2.5 s into a clip of 44100 frames at 44100 Hz is frame 110250,
    // which becomes 22050. A one-shot with that offset is already over.
    if (settings.loop) {
        startFrame = std::fmod(startFrame, frames);
    } else if (startFrame >= frames) {
        return id;
    }
    const ALuint buffer = buffers_.BufferFor(clip);
    if (buffer == 0) {
        return id;
    }
    const ALuint source = TakeSource();
    if (source == 0) {
        engine::Log::Warning("OpenAL: all " + std::to_string(sourceCount_) +
                             " voices are looping sounds; " + clip.name() + " is not played");
        return id;
    }
    Voice voice;
    voice.source = source;
    voice.buffer = buffer;
    voice.frequency = clip.frequency();
    voice.settings = settings;
    voice.startFrame = static_cast<ALint>(startFrame);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SAMPLE_OFFSET, voice.startFrame);
    // Settings go in before ApplyPause may start the source, so the first samples already have the
    // right volume and direction.
    Apply(voice);
    ApplyPause(voice);
    voices_.emplace(id, voice);
    return id;
}

void OpenAlBackend::SetSettings(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        MakeCurrent();
        it->second.settings = settings;
        Apply(it->second);
    }
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        MakeCurrent();
        FreeVoice(it->second);
        voices_.erase(it);
    }
}

void OpenAlBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        MakeCurrent();
        it->second.paused = paused;
        ApplyPause(it->second);
    }
}

// A paused voice is still active, as is one waiting for its first play; an ended one reads false
// even before Advance removes it.
bool OpenAlBackend::IsActive(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return false;
    }
    MakeCurrent();
    return !HasEnded(it->second);
}

double OpenAlBackend::PlaybackTime(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return 0.0;
    }
    const Voice& playing = it->second;
    if (playing.pending) {
        return static_cast<double>(playing.startFrame) / playing.frequency;
    }
    MakeCurrent();
    ALint frame = 0;
    alGetSourcei(playing.source, AL_SAMPLE_OFFSET, &frame);
    return static_cast<double>(frame) / playing.frequency;
}

void OpenAlBackend::SetListener(engine::Vector3 position, engine::Quaternion rotation) {
    MakeCurrent();
    listener_ = {position, rotation};
    // Positions are sent relative to the listener, so a move or turn changes them for voices that
    // stand still too.
    for (const auto& [id, voice] : voices_) {
        Apply(voice);
    }
}

// The flag is kept apart from each voice's own pause: lifting it leaves individually paused voices
// paused, and starts those that were begun meanwhile.
void OpenAlBackend::SetAllPaused(bool paused) {
    MakeCurrent();
    allPaused_ = paused;
    for (auto& [id, voice] : voices_) {
        ApplyPause(voice);
    }
}

void OpenAlBackend::Advance(double /*seconds*/) {
    MakeCurrent();
    ReapEnded();
    ReleaseGoneClips();
}

void OpenAlBackend::MakeCurrent() const {
    // Another backend (a test's second device) may have made its own context current.
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

// Prefers a free source, then a new one below the limit, then one from an ended voice, and last
// the oldest one-shot's. Returns 0 when only loops are left.
ALuint OpenAlBackend::TakeSource() {
    if (freeSources_.empty() && sourceCount_ < voiceLimit_) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            // Set once per source, because FreeVoice does not reset it.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            ++sourceCount_;
            return source;
        }
        engine::Log::Warning("OpenAL: the device gives no more than " +
                             std::to_string(sourceCount_) + " sources");
        // Lowering the limit to what exists stops later calls from asking the device again.
        voiceLimit_ = sourceCount_;
    }
    if (freeSources_.empty()) {
        ReapEnded();
    }
    if (freeSources_.empty()) {
        // The oldest one-shot gives way; loops are kept, they would fall silent for good.
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            // Ids only grow, so the lowest is the oldest; the map is unordered and has to be
            // searched whole.
            if (!it->second.settings.loop &&
                (oldest == voices_.end() || it->first < oldest->first)) {
                oldest = it;
            }
        }
        if (oldest == voices_.end()) {
            return 0;
        }
        FreeVoice(oldest->second);
        voices_.erase(oldest);
    }
    const ALuint source = freeSources_.back();
    freeSources_.pop_back();
    return source;
}

// Rewinding comes first because OpenAL rejects a buffer change on a playing or paused source. The
// entry stays in voices_, so the caller must erase it.
void OpenAlBackend::FreeVoice(Voice& voice) {
    alSourceRewind(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    freeSources_.push_back(voice.source);
    voice.source = 0;
}

void OpenAlBackend::Apply(const Voice& voice) const {
    const Placement placement = PlaceVoice(voice.settings, listener_);
    alSourcef(voice.source, AL_GAIN, std::max(voice.settings.volume, 0.0F) * placement.attenuation);
    alSourcef(voice.source, AL_PITCH, std::max(voice.settings.pitch, 0.0F));
    alSourcei(voice.source, AL_LOOPING, voice.settings.loop ? AL_TRUE : AL_FALSE);
    alSourcefv(voice.source, AL_POSITION, placement.position.data());
}

void OpenAlBackend::ApplyPause(Voice& voice) const {
    // An ended voice is left alone, so lifting a pause cannot bring it back.
    if (HasEnded(voice)) {
        return;
    }
    if (voice.paused || allPaused_) {
        if (!voice.pending) {
            alSourcePause(voice.source);
        }
        return;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // Play is sent only to a waiting or paused source: on one already playing it would start the
    // sound over.
    if (voice.pending || state == AL_PAUSED) {
        alSourcePlay(voice.source);
        voice.pending = false;
    }
}

bool OpenAlBackend::HasEnded(const Voice& voice) const {
    if (voice.pending) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

void OpenAlBackend::ReapEnded() {
    FreeVoicesIf([this](const Voice& voice) { return HasEnded(voice); });
}

void OpenAlBackend::ReleaseGoneClips() {
    const std::vector<ALuint> gone = buffers_.GoneBuffers();
    if (gone.empty()) {
        return;
    }
    // Voices of a destroyed clip are cut off here even if still sounding, because their buffers
    // cannot be deleted while attached.
    FreeVoicesIf([&gone](const Voice& voice) {
        return std::ranges::find(gone, voice.buffer) != gone.end();
    });
    buffers_.ReleaseGone();
}

void OpenAlBackend::FreeVoicesIf(const std::function<bool(const Voice&)>& condition) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (condition(it->second)) {
            FreeVoice(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop_audio

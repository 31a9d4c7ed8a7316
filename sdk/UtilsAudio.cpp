/*
 * Silences the sources that are audible at the moment of the call and later gives the sound back
 * to just those. m_AudioSources carries the list from the mute to the unmute.
 */
#include "platform/engine/core/Engine.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {

void Utils::MuteAllAudioSources() {
    std::vector<engine::Ref<engine::AudioSource>> muted;
    if (engine::Engine* engine = engine::Engine::Current()) {
        for (engine::AudioSource* source : engine->FindObjectsOfType<engine::AudioSource>()) {
            // Sources already silent stay as they are when the sound comes back.
            if (source->isPlaying() && !source->mute) {
                muted.emplace_back(source);
            }
        }
    }
    // Stored even when nothing was found, so the unmute can tell an empty list, which it logs,
    // from no list at all.
    m_AudioSources = std::move(muted);
    for (const auto& source : *m_AudioSources) {
        source->mute = true;
    }
}

void Utils::UnMuteAllAudioSources() {
    if (!m_AudioSources) {
        return;
    }
    for (const auto& source : *m_AudioSources) {
        // A source gone since the mute yields null and is passed over.
        if (engine::AudioSource* alive = source.get()) {
            alive->mute = false;
        }
    }
    if (m_AudioSources->empty()) {
        engine::Log::Info(
            "Utils-UnMuteAllAudioSources: was called but found 0 AudioSources, please check if "
            "this behavior is correct.");
    }
}

}  // namespace BrimoSDKSlim

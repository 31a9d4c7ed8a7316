/*
 * Builds clips from float samples, from 16-bit samples or from a WAV file, and reloads a data
 * asset's clip when its file name changes. Samples passed in by code go through the layout check
 * before a clip exists; WAV data skips it and relies on ReadWavFile giving back nothing on
 * failure. Either way Assign is the one place that sets samples, channels and frequency, so the
 * three change together.
 */
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>
#include <optional>

#include "platform/engine/audio/WavFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The channel check comes first because the later remainder divides by the channel count. Only the
// first problem found is logged: 5 samples at 2 channels and 44100 Hz report the incomplete stereo
// frame.
bool IsValidLayout(const std::string& name, std::size_t sampleCount, int channels, int frequency) {
    std::string problem;
    if (channels != 1 && channels != 2) {
        problem = std::to_string(channels) + " channels (mono or stereo only)";
    } else if (frequency <= 0) {
        problem = "frequency " + std::to_string(frequency) + " Hz";
    } else if (sampleCount == 0) {
        problem = "no samples";
    } else if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        problem = std::to_string(sampleCount) + " samples do not make whole stereo frames";
    }
    if (!problem.empty()) {
        Log::Error("AudioClip.Create " + name + ": " + problem);
    }
    return problem.empty();
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency) {
    if (!IsValidLayout(name, samples.size(), channels, frequency)) {
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->Assign({{samples.begin(), samples.end()}, channels, frequency});
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name,
                                             std::span<const std::int16_t> samples, int channels,
                                             int frequency) {
    std::vector<float> converted(samples.size());
    std::ranges::transform(samples, converted.begin(), [](std::int16_t sample) {
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1; 16384 becomes
        // 0.5.
        return static_cast<float>(sample) / 32768.0F;
    });
    return Create(std::move(name), converted, channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::Load(std::string name, const fs::path& file) {
    std::optional<PcmSound> sound = ReadWavFile(file);
    if (!sound) {
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->Assign(std::move(*sound));
    return clip;
}

void AudioClip::Fields(FieldVisitor& visitor) {
    Asset::Fields(visitor);
    const std::string before = file_;
    visitor.Field("file", file_);
    // Only a changed path triggers a load, so a visitor that leaves the path as it was does not
    // cause the file to be read again.
    if (file_ != before) {
        LoadAssetFile();
    }
}

std::size_t AudioClip::frameCount() const {
    return samples_.size() / static_cast<std::size_t>(channels_);
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(frameCount()) / frequency_)
                          : 0.0F;
}

void AudioClip::Assign(PcmSound sound) {
    samples_ = std::move(sound.samples);
    // At least one channel, since frameCount divides by it even for an empty clip.
    channels_ = std::max(sound.channels, 1);
    frequency_ = sound.frequency;
}

void AudioClip::LoadAssetFile() {
    // Emptied first, so a failed load cannot leave the previous file's sound under the new path.
    Assign({});
    // Data assets are read by the running engine's resources.
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("AudioClip " + name() + ": no engine to find " + file_ + " in");
        return;
    }
    if (std::optional<fs::path> path = engine->resources().AssetFile(file_)) {
        if (std::optional<PcmSound> sound = ReadWavFile(*path)) {
            Assign(std::move(*sound));
        }
    }
}

}  // namespace engine

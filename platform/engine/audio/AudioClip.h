#pragma once

// AudioClip: a sound's samples, interleaved floats in -1..1, mono or stereo. A clip is data:
// read from a WAV file that a data asset names ({"asset": "AudioClip", "fields": {"file":
// "sounds/bell.wav"}}, the path relative to the assets folder), read from a file directly, or
// made by code from samples. Its samples never change once it is made.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Asset.h"

namespace engine {

struct PcmSound;

class AudioClip final : public Asset {
public:
    AudioClip() = default;

    // Null (with a log line) unless there is at least one frame of mono or stereo samples at a
    // positive frequency.
    static std::unique_ptr<AudioClip> Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency);
    static std::unique_ptr<AudioClip> Create(std::string name,
                                             std::span<const std::int16_t> samples, int channels,
                                             int frequency);
    // Null (with a log line) when the file is missing or not a WAV sound the engine reads.
    static std::unique_ptr<AudioClip> Load(std::string name, const std::filesystem::path& file);

    // Reading "file" loads the sound from under the assets folder; a bad file leaves the clip
    // empty, with a log line.
    void Fields(FieldVisitor& visitor) override;

    const std::string& file() const { return file_; }
    std::span<const float> samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Samples per channel.
    std::size_t frameCount() const;
    // Seconds at pitch 1.
    float length() const;
    bool empty() const { return samples_.empty(); }

private:
    void Assign(PcmSound sound);
    void LoadAssetFile();

    std::string file_;
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 0;
};

}  // namespace engine

#pragma once

// Sounds from RIFF/WAVE files: uncompressed PCM, 8 or 16 bits, mono or stereo. Every size the
// file declares is checked against the bytes really there before anything is read; a file that
// breaks the format is refused with a log line naming the file and the fault.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct PcmSound {
    // Interleaved, in -1..1.
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
};

// `source` names the bytes in log lines.
std::optional<PcmSound> ParseWav(std::span<const std::uint8_t> bytes, std::string_view source);
std::optional<PcmSound> ReadWavFile(const std::filesystem::path& file);

}  // namespace engine

#pragma once

// Builds WAV files byte by byte, so tests can write good ones and break them on purpose.
// Layout of Wav(): RIFF header 0..11, "fmt " chunk 12..35 (size at 16), "data" chunk from 36
// (size at 40, samples from 44).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::string Le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFFU), static_cast<char>(value >> 8U)};
}

inline std::string Le32(std::uint32_t value) {
    return Le16(static_cast<std::uint16_t>(value & 0xFFFFU)) +
           Le16(static_cast<std::uint16_t>(value >> 16U));
}

inline std::string Chunk(std::string_view id, std::string_view content) {
    std::string chunk = std::string(id) + Le32(static_cast<std::uint32_t>(content.size()));
    chunk += content;
    if (content.size() % 2 != 0) {
        chunk += '\0';
    }
    return chunk;
}

inline std::string Riff(std::string_view chunks) {
    return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" +
           std::string(chunks);
}

struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t frequency = 8000;
    std::uint16_t bits = 16;
};

inline std::string FormatChunk(const WavFormat& format) {
    const auto blockAlign = static_cast<std::uint16_t>(format.channels * format.bits / 8);
    return Chunk("fmt ", Le16(format.tag) + Le16(format.channels) + Le32(format.frequency) +
                             Le32(format.frequency * blockAlign) + Le16(blockAlign) +
                             Le16(format.bits));
}

inline std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string bytes;
    for (std::int16_t sample : samples) {
        bytes += Le16(static_cast<std::uint16_t>(sample));
    }
    return bytes;
}

inline std::string Wav(const WavFormat& format, std::string_view data) {
    return Riff(FormatChunk(format) + Chunk("data", data));
}

// Overwrites four bytes at `at` with a little-endian value.
inline std::string WithLe32(std::string bytes, std::size_t at, std::uint32_t value) {
    bytes.replace(at, 4, Le32(value));
    return bytes;
}

}  // namespace testing_support

/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and then writes
 * it to disk in one call. The header states the data size, which is worked out from the sample
 * count before any byte is put down.
 */
#include "tools/sounds/dsp/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace sounds {
namespace {

void PutText(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// RIFF is little-endian whatever the machine.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

std::int16_t ToPcm16(double sample) {
    // Clamping before scaling keeps the cast in range. Both signs use 32767, so -1 becomes -32767
    // and 0.5 becomes 16384.
    const double scaled = std::round(std::clamp(sample, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Signal& signal) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * kBytesPerSample);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutText(bytes, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes, hence 36 rather than 44. For 100 samples
    // the data is 200 bytes, this field 236 and the file 244.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutText(bytes, "WAVE");
    PutText(bytes, "fmt ");
    // Size of the format fields that follow, up to the "data" tag.
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, kSampleRate * kBytesPerSample, 4);
    PutLittleEndian(bytes, kBytesPerSample, 2);
    PutLittleEndian(bytes, 16, 2);
    PutText(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (double sample : signal) {
        // The cast to unsigned keeps the two's complement bits, so -2 is stored as FE FF.
        PutLittleEndian(bytes, static_cast<std::uint16_t>(ToPcm16(sample)), 2);
    }
    return bytes;
}

bool WriteWav(const std::filesystem::path& file, const Signal& signal) {
    const std::vector<std::uint8_t> bytes = EncodeWav(signal);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state that the write does not clear, so this one
    // check reports it too.
    return static_cast<bool>(out);
}

}  // namespace sounds

/*
 * Turns the bytes of a RIFF/WAVE sound into interleaved float samples. Reading from a path loads
 * the file under a size cap and hands its bytes to the in-memory parse, which walks the chunks and
 * logs a problem if there is one. The walk accepts the format and data chunks in either order and
 * decodes only once both are present and fit each other. Between the helpers a problem travels as
 * text, and an empty text means success.
 */
#include "platform/engine/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/log/Log.h"
#include "platform/services/BoundedFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::span<const std::uint8_t>;

// A game's sound effects and songs are a few megabytes; anything far larger is a mistake.
constexpr std::size_t kMaxFileBytes = 64U * 1024U * 1024U;
// Low enough that the rate also fits the int in PcmSound.
constexpr std::uint32_t kMaxFrequency = 384000;
constexpr std::uint16_t kFormatPcm = 1;
// With this tag the real format stands further into the chunk, and ReadFormat swaps it in.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The PCM sub-format GUID of an extensible format chunk, after its two-byte format tag.
constexpr std::array<std::uint8_t, 14> kPcmGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// ReadFormat fills this before checking it, so the values count only when it returned no problem.
struct Format {
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Callers have checked that the bytes are there.
std::uint16_t U16(Bytes bytes, std::size_t at) {
    // Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8U));
}

std::uint32_t U32(Bytes bytes, std::size_t at) {
    // The upper half is widened before its shift, because a 16-bit value promotes to a signed int
    // that a shift by 16 could overflow.
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           (static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16U);
}

// Chunk ids come from the file: show only printable characters.
std::string ChunkName(Bytes bytes, std::size_t at) {
    // A replaced byte cannot make a false match in Parse, since neither name it compares with
    // contains a question mark.
    std::string name;
    for (std::size_t i = at; i < at + 4; ++i) {
        const auto c = static_cast<char>(bytes[i]);
        // Bytes above 0x7F fail this test whether char is signed (negative) or unsigned (beyond
        // '~').
        name += (c >= ' ' && c <= '~') ? c : '?';
    }
    return name;
}

bool HasTag(Bytes bytes, std::size_t at, std::string_view tag) {
    // Nothing here checks the length; the 12-byte minimum in Parse covers both of its tags.
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

std::string ReadFormat(Bytes chunk, Format& format) {
    if (chunk.size() < 16) {
        return "format chunk too short (" + std::to_string(chunk.size()) + " bytes)";
    }
    std::uint16_t tag = U16(chunk, 0);
    format.channels = U16(chunk, 2);
    format.frequency = U32(chunk, 4);
    format.blockAlign = U16(chunk, 12);
    format.bits = U16(chunk, 14);
    if (tag == kFormatExtensible) {
        // The 40 bytes are 16 of basic format, 2 for the extension's size and 22 of extension.
        if (chunk.size() < 40 || U16(chunk, 16) < 22) {
            return "extensible format chunk too short";
        }
        // The sub-format GUID fills bytes 24 to 39: the first two are the real format tag, the
        // other 14 must match the PCM tail.
        if (!std::ranges::equal(chunk.subspan(26, kPcmGuidTail.size()), kPcmGuidTail)) {
            return "not PCM (unknown extensible sub-format)";
        }
        tag = U16(chunk, 24);
    }
    if (tag != kFormatPcm) {
        return "not PCM (format " + std::to_string(tag) + ")";
    }
    if (format.channels != 1 && format.channels != 2) {
        return std::to_string(format.channels) + " channels (only mono and stereo are read)";
    }
    if (format.bits != 8 && format.bits != 16) {
        return std::to_string(format.bits) + " bits per sample (only 8 and 16 are read)";
    }
    if (format.frequency == 0 || format.frequency > kMaxFrequency) {
        return "sample rate " + std::to_string(format.frequency) + " Hz out of range";
    }
    // Stereo at 16 bits needs 2 * 16 / 8 = 4. Passing this check also means blockAlign is not
    // zero, which the modulo in Parse relies on.
    if (format.blockAlign != format.channels * format.bits / 8) {
        return "block size " + std::to_string(format.blockAlign) + " does not fit " +
               std::to_string(format.channels) + " channels of " + std::to_string(format.bits) +
               " bits";
    }
    return {};
}

void Decode(Bytes data, const Format& format, PcmSound& sound) {
    sound.channels = format.channels;
    sound.frequency = static_cast<int>(format.frequency);
    if (format.bits == 8) {
        // 8-bit samples are unsigned with silence at 128.
        sound.samples.resize(data.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            // 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
            sound.samples[i] = (static_cast<float>(data[i]) - 128.0F) / 128.0F;
        }
        return;
    }
    // Parse has checked for whole frames, so a 16-bit size is even and the division drops no byte.
    sound.samples.resize(data.size() / 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // The cast to a signed type restores the sign: 0x8000 is -32768 and gives -1, while 0x7FFF
        // ends just under 1.
        sound.samples[i] =
            static_cast<float>(static_cast<std::int16_t>(U16(data, 2 * i))) / 32768.0F;
    }
}

// `sound` is written only by the last step, so a refused file leaves it untouched.
std::string Parse(Bytes bytes, PcmSound& sound) {
    if (bytes.size() < 12) {
        return "too short for a RIFF header (" + std::to_string(bytes.size()) + " bytes)";
    }
    if (!HasTag(bytes, 0, "RIFF")) {
        return "not a RIFF file";
    }
    if (!HasTag(bytes, 8, "WAVE")) {
        return "not a WAVE file";
    }
    const std::uint32_t riffSize = U32(bytes, 4);
    // The declared size leaves out the first 8 bytes but includes the WAVE tag: a 44-byte file can
    // declare at most 36. Below 4, the subtraction for the body would wrap around.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        return "truncated: the RIFF chunk declares " + std::to_string(riffSize) + " bytes, " +
               std::to_string(bytes.size() - 8) + " are present";
    }
    // Bytes beyond the declared RIFF size are left out of the walk.
    const Bytes body = bytes.subspan(12, riffSize - 4);

    std::optional<Format> format;
    std::optional<Bytes> data;
    std::size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 8) {
            return "truncated chunk header at byte " + std::to_string(12 + at);
        }
        const std::string name = ChunkName(body, at);
        const std::uint32_t size = U32(body, at + 4);
        at += 8;
        // Comparing with what is left avoids a sum that could overflow; `at` cannot be past the
        // end here, as the header's 8 bytes were checked.
        if (size > body.size() - at) {
            return "chunk \"" + name + "\" declares " + std::to_string(size) + " bytes, " +
                   std::to_string(body.size() - at) + " are present";
        }
        const Bytes content = body.subspan(at, size);
        // Chunks with other names match neither branch and are skipped by their size.
        if (name == "fmt ") {
            if (format) {
                return "two format chunks";
            }
            Format read;
            if (std::string problem = ReadFormat(content, read); !problem.empty()) {
                return problem;
            }
            format = read;
        } else if (name == "data") {
            if (data) {
                return "two data chunks";
            }
            data = content;
        }
        // Odd-sized chunks are padded to an even size; writers often leave out a final pad.
        at += size;
        // A size of 5 skips one more byte, a size of 6 none. The minimum keeps `at` within the
        // body when the last pad is absent.
        at += std::min<std::size_t>(size % 2U, body.size() - at);
    }
    if (!format) {
        return "no format chunk";
    }
    if (!data) {
        return "no data chunk";
    }
    // Zero is a multiple of every frame size, so the next check would let an empty chunk through.
    if (data->empty()) {
        return "no samples";
    }
    // This has to wait until the walk is over, because the data chunk may come before the format
    // chunk.
    if (data->size() % format->blockAlign != 0) {
        return "data size " + std::to_string(data->size()) + " is not a whole number of " +
               std::to_string(format->blockAlign) + "-byte frames";
    }
    Decode(*data, *format, sound);
    return {};
}

}  // namespace

std::optional<PcmSound> ParseWav(std::span<const std::uint8_t> bytes, std::string_view source) {
    PcmSound sound;
    if (std::string problem = Parse(bytes, sound); !problem.empty()) {
        Log::Error(std::string(source) + ": not a readable WAV sound: " + problem);
        return std::nullopt;
    }
    return sound;
}

std::optional<PcmSound> ReadWavFile(const fs::path& file) {
    std::string error;
    const std::optional<std::string> bytes = services::ReadBoundedFile(file, kMaxFileBytes, error);
    if (!bytes) {
        Log::Error(file.string() + ": cannot read the sound file (" + error + ")");
        return std::nullopt;
    }
    // The span only borrows the string's bytes, which outlive the call; the result holds its own
    // decoded samples.
    return ParseWav({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                    file.string());
}

}  // namespace engine

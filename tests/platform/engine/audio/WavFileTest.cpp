/*
 * Feeds AudioClip::Load files built in memory and written to a temporary folder, and checks both
 * what comes back and what is logged. Two tables drive the first two tests: GoodFiles pairs bytes
 * with the clip they must give, BadFiles pairs bytes with the start of the problem text. A third
 * test covers paths that hold no ordinary file. Log lines are seen through an engine::LogCapture
 * made before the load it watches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/log/Log.h"
#include "tests/platform/engine/audio/WavBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioClip;
using testing_support::Chunk;
using testing_support::FormatChunk;
using testing_support::Le16;
using testing_support::Le32;
using testing_support::Riff;
using testing_support::Samples16;
using testing_support::Wav;
using testing_support::WavFormat;
using testing_support::WithLe32;

// One row of the table of readable files. The samples are expected as floats in file order, so
// stereo rows list left and right in turn, and channels and frequency must match the header inside
// bytes.
struct GoodFile {
    std::string name;
    std::string bytes;
    int channels;
    int frequency;
    std::vector<float> samples;
};

// The PCM sub-format of an extensible format chunk.
std::string ExtensiblePcmStereo16() {
    // The sub-format takes 16 bytes: 4 + 2 + 2 from the three numbers and 8 from the string. The
    // explicit length 8 is needed because the literal holds zero bytes, and a plain conversion
    // would stop at the first of them.
    const std::string guid =
        Le32(1) + Le16(0) + Le16(0x10) + std::string("\x80\x00\x00\xAA\x00\x38\x9B\x71", 8);
    // The 22 counts the bytes that follow it: 2 for the valid bits, 4 for the speaker mask and 16
    // for the sub-format. The whole content is therefore 40 bytes instead of the usual 16. The tag
    // 0xFFFE alone doesn't say PCM, so the reader has to look into the sub-format.
    const std::string format = Le16(0xFFFE) + Le16(2) + Le32(22050) + Le32(22050 * 4) + Le16(4) +
                               Le16(16) + Le16(22) + Le16(16) + Le32(3) + guid;
    return Riff(Chunk("fmt ", format) + Chunk("data", Samples16({100, -100})));
}

// Expected values follow from the sample width. 8-bit samples are unsigned with silence at 128, so
// 0x40 gives (64 - 128) / 128 = -0.5. 16-bit samples are signed and divided by 32768, so 16384
// gives 0.5 and 32767 stays just below 1.
std::vector<GoodFile> GoodFiles() {
    const std::string bytes8("\x00\x80\xFF\x40", 4);
    return {
        {"8-bit mono",
         Wav({.channels = 1, .bits = 8}, bytes8),
         1,
         8000,
         {-1.0F, 0.0F, 127.0F / 128.0F, -0.5F}},
        {"8-bit stereo",
         Wav({.channels = 2, .bits = 8}, bytes8),
         2,
         8000,
         {-1.0F, 0.0F, 127.0F / 128.0F, -0.5F}},
        {"16-bit mono",
         Wav({.frequency = 44100}, Samples16({-32768, 0, 16384})),
         1,
         44100,
         {-1.0F, 0.0F, 0.5F}},
        {"16-bit stereo",
         Wav({.channels = 2}, Samples16({8192, -8192, 32767, -16384})),
         2,
         8000,
         {0.25F, -0.25F, 32767.0F / 32768.0F, -0.5F}},
        {"extensible PCM", ExtensiblePcmStereo16(), 2, 22050, {100.0F / 32768, -100.0F / 32768}},
        {"other chunks around, one of odd size",
         Riff(Chunk("LIST", "abc") + FormatChunk({}) + Chunk("fact", Le32(2)) +
              Chunk("data", Samples16({1, 2}))),
         1,
         8000,
         {1.0F / 32768, 2.0F / 32768}},
        {"no pad byte after a final odd chunk",
         Riff(FormatChunk({}) + Chunk("data", Samples16({3})) + "junk" + Le32(1) + "x"),
         1,
         8000,
         {3.0F / 32768}},
    };
}

// Each file gets its own log capture, so a line logged for one can't be blamed on the next. The
// ASSERT lines leave the whole test at the first failure, because the code after them uses the
// clip and indexes its samples.
TEST(WavFiles, GoodFilesGiveTheirSamplesLayoutAndLength) {
    testing_support::TempFolder folder;
    for (const GoodFile& good : GoodFiles()) {
        SCOPED_TRACE(good.name);
        engine::LogCapture log;
        auto clip = AudioClip::Load("Clip", folder.Write("clip.wav", good.bytes));
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(clip->channels(), good.channels);
        EXPECT_EQ(clip->frequency(), good.frequency);
        ASSERT_EQ(clip->samples().size(), good.samples.size());
        for (std::size_t i = 0; i < good.samples.size(); ++i) {
            EXPECT_FLOAT_EQ(clip->samples()[i], good.samples[i]) << "sample " << i;
        }
        // A frame holds one sample for each channel, and the length counts frames. Four stereo
        // samples are 2 frames, which last 2 / 8000 s.
        const auto frames = good.samples.size() / static_cast<std::size_t>(good.channels);
        EXPECT_EQ(clip->frameCount(), frames);
        EXPECT_FLOAT_EQ(clip->length(),
                        static_cast<float>(frames) / static_cast<float>(good.frequency));
    }
}

// One row of the table of refused files. The problem may be just the beginning of the expected
// text, because it is looked up as a part of a log line.
struct BadFile {
    std::string name;
    std::string bytes;
    std::string problem;
};

// Most rows damage one thing in a good file and leave the rest valid, so that the named problem is
// the one found. Four 16-bit samples make good 44 + 8 = 52 bytes long with a RIFF size of 44;
// cutting 3 leaves 49, of which 41 follow the 8-byte header. For the wrong block size, the four
// bytes at 32 also cover the bits per sample, so the upper half of 0x00100003 keeps them at 16.
std::vector<BadFile> BadFiles() {
    const std::string good = Wav({}, Samples16({1, 2, 3, 4}));
    // A format chunk is 8 + 16 = 24 bytes. With the 12-byte RIFF header and a 10-byte data chunk
    // after it, the half chunk header starts at byte 46.
    const std::string ok = FormatChunk({});
    return {
        {"empty", "", "too short for a RIFF header (0 bytes)"},
        {"another container", "RIFX" + good.substr(4), "not a RIFF file"},
        {"another RIFF form", good.substr(0, 8) + "AVI " + good.substr(12), "not a WAVE file"},
        {"cut short", good.substr(0, good.size() - 3),
         "truncated: the RIFF chunk declares 44 bytes, 41 are present"},
        {"huge RIFF size", WithLe32(good, 4, 0xFFFFFFFFU), "truncated: the RIFF chunk declares"},
        {"RIFF size below the form type", WithLe32(good, 4, 2), "truncated: the RIFF chunk"},
        {"huge data size", WithLe32(good, 40, 0xFFFFFFF0U),
         "chunk \"data\" declares 4294967280 bytes, 8 are present"},
        {"huge format size", WithLe32(good, 16, 0x7FFFFFFFU), "chunk \"fmt \" declares"},
        {"format chunk too short", Riff(Chunk("fmt ", ok.substr(8, 14)) + Chunk("data", "ab")),
         "format chunk too short (14 bytes)"},
        {"half a chunk header", Riff(ok + Chunk("data", "ab") + "LIS"),
         "truncated chunk header at byte 46"},
        {"floating point", Wav({.tag = 3, .bits = 32}, Le32(0)), "not PCM (format 3)"},
        {"ADPCM", Wav({.tag = 2, .bits = 4}, "ab"), "not PCM (format 2)"},
        {"24-bit", Wav({.bits = 24}, "abc"), "24 bits per sample (only 8 and 16 are read)"},
        {"three channels", Wav({.channels = 3}, "abcdef"), "3 channels (only mono and stereo"},
        {"no channels", Wav({.channels = 0}, "ab"), "0 channels"},
        {"sample rate 0", Wav({.frequency = 0}, "ab"), "sample rate 0 Hz out of range"},
        {"wrong block size", WithLe32(good, 32, 0x00100003U),
         "block size 3 does not fit 1 channels of 16 bits"},
        {"half a frame", Wav({}, "abc"), "data size 3 is not a whole number of 2-byte frames"},
        {"no samples", Wav({}, ""), "no samples"},
        {"no data chunk", Riff(ok + Chunk("LIST", "abcd")), "no data chunk"},
        {"no format chunk", Riff(Chunk("data", "abcd")), "no format chunk"},
        {"two format chunks", Riff(ok + ok + Chunk("data", "ab")), "two format chunks"},
        {"two data chunks", Riff(ok + Chunk("data", "ab") + Chunk("data", "ab")),
         "two data chunks"},
    };
}

TEST(WavFiles, BrokenFilesAreLoggedAndGiveNoClip) {
    testing_support::TempFolder folder;
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const auto file = folder.Write("bad.wav", bad.bytes);
        engine::LogCapture log;
        EXPECT_EQ(AudioClip::Load("Bad", file), nullptr);
        // The path and the fixed text stand directly before the problem, so the match also proves
        // that the right file is named and that no other problem was reported in its place.
        EXPECT_TRUE(log.ContainsPart(file.string() + ": not a readable WAV sound: " + bad.problem))
            << (log.Lines().empty() ? "nothing logged" : log.Lines().back().text);
    }
}

TEST(WavFiles, AMissingFileOrAFolderIsLogged) {
    testing_support::TempFolder folder;
    const auto pipe = folder.path() / "pipe.wav";
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The loader has to look at the file type first; otherwise this test hangs instead
    // of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Load("Gone", folder.path() / "gone.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("Folder", folder.path()), nullptr);
    EXPECT_EQ(AudioClip::Load("Pipe", pipe), nullptr) << "a pipe must not hang the game";
    EXPECT_TRUE(log.ContainsPart(pipe.string() + ": cannot read the sound file (not a regular"));
    EXPECT_TRUE(
        log.ContainsPart((folder.path() / "gone.wav").string() + ": cannot read the sound file"));
    // The colon right after the folder's path keeps this from matching the lines about gone.wav
    // and pipe.wav, whose paths begin the same way.
    EXPECT_TRUE(log.ContainsPart(folder.path().string() + ": cannot read the sound file"));
}

}  // namespace

/*
 * Runs the sound program once into a temp folder, then measures the WAV files it wrote: which ones
 * there are, their length, level and loudness, and whether they loop and change notes smoothly.
 * The same output is compared byte for byte with the sounds kept in the game's assets, and each
 * sound's clip asset is loaded through an engine. The length table doubles as the list of expected
 * sounds, so adding or removing a sound starts there. The last test runs the program by itself to
 * check its exit codes for bad use.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/audio/WavFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"
#include "tools/sounds/dsp/Loudness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = GAME_ASSETS_FOLDER;

// Seconds each sound may last.
struct Length {
    double shortest;
    double longest;
};

// Keys are file names without .wav. Both limits are inclusive, and a WAV file with no entry here
// fails the test of written sounds.
const std::map<std::string, Length> kLengths = {
    {"bell_chime", {1.0, 2.5}},     {"doll_song", {3.5, 4.5}},      {"gunshot", {0.3, 1.0}},
    {"coin", {0.2, 0.8}},           {"glass_break", {0.5, 1.5}},    {"candy_crack", {0.2, 0.6}},
    {"popup_in", {0.1, 0.4}},       {"popup_out", {0.1, 0.4}},      {"footstep", {0.08, 0.3}},
    {"button_click", {0.02, 0.15}}, {"door_open", {0.5, 1.5}},      {"police_siren", {1.9, 2.1}},
    {"alarm", {0.4, 1.2}},          {"level_complete", {1.0, 2.5}}, {"level_failed", {1.2, 2.5}},
    {"whistle", {0.3, 1.0}},        {"fall", {1.0, 2.0}},
};

// std::system returns a wait status, not the exit code, so the code has to be taken out of it; -1
// means the shell did not exit normally. Standard error is dropped.
int ExitCodeOf(const std::string& command) {
    const int status = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file gives an empty string, so a comparison fails instead of throwing. On error
// file_size returns the largest possible number, which must not be used as a length.
std::string Bytes(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::string bytes(error ? 0U : size, '\0');
    std::ifstream(file, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A set, because directory iteration has no fixed order. Subfolders are not searched, and a
// missing folder throws.
std::set<std::string> WavNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".wav") {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

// The program runs once for the whole suite, so the tests share its files and must only read them.
// Its exit code is kept for tests to assert. The folder is held by pointer so that it is deleted
// when the suite ends.
class FreshSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempFolder();
        // The out folder is not made here: the program has to create it.
        exitCode_ = ExitCodeOf(std::string(SOUND_SYNTH_EXECUTABLE) + " " +
                               (folder_->path() / "out").string());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static fs::path out() { return folder_->path() / "out"; }

    static inline testing_support::TempFolder* folder_ = nullptr;
    static inline int exitCode_ = -1;
};

TEST_F(FreshSounds, EveryGameSoundIsWritten) {
    ASSERT_EQ(exitCode_, 0);
    std::set<std::string> expected;
    for (const auto& [name, length] : kLengths) {
        expected.insert(name);
    }
    EXPECT_EQ(WavNames(out()), expected);
}

TEST_F(FreshSounds, SoundsAreAudibleUnclippedAndOfTheirLength) {
    for (const auto& [name, length] : kLengths) {
        SCOPED_TRACE(name);
        const std::optional<engine::PcmSound> sound = engine::ReadWavFile(out() / (name + ".wav"));
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, 1);
        EXPECT_TRUE(sound->frequency == 22050 || sound->frequency == 44100) << sound->frequency;
        // With one channel the sample count is the frame count, so 44100 samples at 22050 Hz last
        // 2 s.
        const double seconds = static_cast<double>(sound->samples.size()) / sound->frequency;
        EXPECT_GE(seconds, length.shortest);
        EXPECT_LE(seconds, length.longest);
        double peak = 0.0;
        double energy = 0.0;
        for (float sample : sound->samples) {
            peak = std::max(peak, std::abs(static_cast<double>(sample)));
            energy += static_cast<double>(sample) * sample;
        }
        EXPECT_LT(peak, 0.99) << "clips";
        EXPECT_GT(peak, 0.2) << "too quiet to hear";
        // The root mean square catches what the peak cannot: one loud spike in near silence passes
        // the peak check but fails here.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(sound->samples.size())), 0.02);
    }
}

TEST_F(FreshSounds, TheSirenLoopsWithoutAJump) {
    const auto siren = engine::ReadWavFile(out() / "police_siren.wav");
    ASSERT_TRUE(siren.has_value());
    const std::vector<float>& s = siren->samples;
    float largestStep = 0.0F;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // In a loop the first sample follows the last, so that step may be no larger than the largest
    // inside the sound. If neighbours differ by up to 0.05, ends of 0.30 and 0.33 pass, while 0.30
    // and 0.40 fail.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

sounds::Signal SignalOf(const engine::PcmSound& sound) {
    return {sound.samples.begin(), sound.samples.end()};
}

// No sound jumps out of the mix: the game's sounds are heard at about one level, the footstep
// (every stride) a little under the rest.
TEST_F(FreshSounds, TheSoundsAreHeardAtAboutOneLevel) {
    // Both start outside the allowed range of -21 to -11, on the far side, so the first sound
    // within it replaces them both.
    double softest = 0.0;
    double loudest = -120.0;
    for (const auto& [name, length] : kLengths) {
        const auto sound = engine::ReadWavFile(out() / (name + ".wav"));
        ASSERT_TRUE(sound.has_value()) << name;
        const double loudness = sounds::LoudnessDb(SignalOf(*sound));
        EXPECT_GT(loudness, -21.0) << name;
        EXPECT_LT(loudness, -11.0) << name;
        softest = std::min(softest, loudness);
        loudest = std::max(loudest, loudness);
    }
    // The limits above would allow almost 10 dB between two sounds. This is tighter: -20 and -12
    // each pass alone but fail together, being 8 apart.
    EXPECT_LE(loudest - softest, 6.0);
}

// A note that starts or stops with a jump while others sound clicks: a bend in the wave sharper
// than any within 10 ms around it. Sounds made of such jumps on purpose (a creaking hinge, hits
// and breaks of noise) are not tonal and are left out.
TEST_F(FreshSounds, TonalSoundsChangeNotesWithoutAClick) {
    for (const char* name : {"bell_chime", "doll_song", "coin", "level_complete", "level_failed",
                             "alarm", "police_siren", "whistle", "fall", "popup_in", "popup_out"}) {
        SCOPED_TRACE(name);
        const auto sound = engine::ReadWavFile(out() / (std::string(name) + ".wav"));
        ASSERT_TRUE(sound.has_value());
        const std::vector<float>& s = sound->samples;
        std::vector<double> bend(s.size(), 0.0);
        double peak = 0.0;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            // The second difference: 0 on a straight line, large at a corner. Samples 0.1, 0.2,
            // 0.3 give 0, and 0.1, 0.2, 0.1 give 0.2. The first and last samples lack a neighbour
            // and keep 0.
            bend[i] = std::abs(static_cast<double>(s[i + 1]) - 2.0 * s[i] + s[i - 1]);
            peak = std::max(peak, std::abs(static_cast<double>(s[i])));
        }
        // 10 ms in samples: 220 at 22050 Hz, 441 at 44100 Hz. Only samples with a full window on
        // both sides are judged.
        const auto around = static_cast<std::size_t>(0.01 * sound->frequency);
        double worst = 0.0;
        double worstAt = 0.0;
        for (std::size_t i = around; i + around < s.size(); ++i) {
            double nearby = 0.0;
            for (std::size_t j = i - around; j <= i + around; ++j) {
                // Leaves out the sample and two on each side, since a jump also bends its
                // neighbours and would hide itself in the comparison. Adding 2 to j avoids
                // subtracting from an unsigned index.
                if (j + 2 < i || j > i + 2) {
                    nearby = std::max(nearby, bend[j]);
                }
            }
            // The share of the peak keeps tiny bends in near silence from giving huge ratios. With
            // a peak of 0.5 it is 0.005, so a bend of 0.03 beside 0.01 gives 0.03 / 0.015 = 2,
            // just enough to fail.
            const double ratio = bend[i] / (nearby + 0.01 * peak);
            if (ratio > worst) {
                worst = ratio;
                worstAt = static_cast<double>(i) / sound->frequency;
            }
        }
        EXPECT_LT(worst, 2.0) << "a click at " << worstAt << " s";
    }
}

// Equality to the byte means that a change to the synthesis which alters a sound needs the files
// in the assets written again. A file missing there reads as empty and fails too.
TEST_F(FreshSounds, TheCommittedFilesAreTheProgramsOutput) {
    ASSERT_EQ(exitCode_, 0);
    const fs::path committed = kAssets / "sounds";
    EXPECT_EQ(WavNames(committed), WavNames(out())) << "run sound_synth assets/sounds";
    for (const std::string& name : WavNames(out())) {
        EXPECT_EQ(Bytes(committed / (name + ".wav")), Bytes(out() / (name + ".wav")))
            << name << ".wav is stale: run sound_synth assets/sounds";
    }
}

// Looks at the game's assets, not the fresh output. The clip is asked for under "Sounds/", while
// the file it names lies under "sounds/".
TEST_F(FreshSounds, EverySoundHasAClipAsset) {
    engine::RegisterAudioTypes();
    engine::Engine engine{{.assetsFolder = kAssets}};
    for (const auto& [name, length] : kLengths) {
        SCOPED_TRACE(name);
        const engine::AudioClip* clip =
            engine.resources().LoadAsset<engine::AudioClip>("Sounds/" + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->file(), "sounds/" + name + ".wav");
        EXPECT_FALSE(clip->empty());
    }
}

TEST(SoundSynth, RefusesBadUse) {
    testing_support::TempFolder folder;
    // A plain file in the path makes creating the folder below it impossible, whatever the user's
    // permissions.
    const fs::path blocker = folder.Write("file", "not a folder");
    const std::string program = SOUND_SYNTH_EXECUTABLE;
    EXPECT_EQ(ExitCodeOf(program), 2) << "no folder given";
    EXPECT_EQ(ExitCodeOf(program + " a b"), 2) << "two folders given";
    EXPECT_EQ(ExitCodeOf(program + " " + (blocker / "out").string()), 1) << "folder under a file";
}

}  // namespace

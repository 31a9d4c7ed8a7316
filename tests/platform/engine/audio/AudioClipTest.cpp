/*
 * Checks how an AudioClip comes to be, by two routes that treat bad input differently. Create
 * builds a clip from samples in memory and returns null for a bad layout. LoadAsset reads a JSON
 * asset that names a sound file, and still returns a clip, an empty one, when that file cannot be
 * used. Both routes report the problem in the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/platform/engine/audio/WavBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioClip;

TEST(AudioClips, MadeFromFloatOrWholeSamples) {
    // 22050 mono frames at 44100 Hz last half a second.
    const std::vector<float> tone(22050, 0.25F);
    auto mono = AudioClip::Create("Tone", tone, 1, 44100);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->name(), "Tone");
    EXPECT_EQ(mono->frameCount(), 22050U);
    EXPECT_FLOAT_EQ(mono->length(), 0.5F);

    // Whole samples are scaled by 1/32768, so 16384 becomes 0.5 and -32768 exactly -1. Four
    // samples in two channels make two frames, which at 4 Hz last 0.5 seconds.
    const std::vector<std::int16_t> pairs = {16384, -16384, -32768, 0};
    auto stereo = AudioClip::Create("Pairs", pairs, 2, 4);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frameCount(), 2U);
    EXPECT_FLOAT_EQ(stereo->length(), 0.5F);
    EXPECT_EQ(std::vector<float>(stereo->samples().begin(), stereo->samples().end()),
              (std::vector<float>{0.5F, -0.5F, -1.0F, 0.0F}));
}

TEST(AudioClips, BadLayoutsAreLoggedAndGiveNoClip) {
    struct Case {
        std::size_t samples;
        int channels;
        int frequency;
        std::string problem;
    };
    // Each row breaks one rule. Six samples divide evenly into 3 channels, so that row is refused
    // for the channel count itself; three samples in 2 channels leave half a frame over.
    const std::vector<Case> cases = {
        {4, 0, 8000, "0 channels"},  {6, 3, 8000, "3 channels"},
        {4, 1, 0, "frequency 0 Hz"}, {4, 1, -8000, "frequency -8000 Hz"},
        {0, 1, 8000, "no samples"},  {3, 2, 8000, "3 samples do not make whole stereo frames"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.problem);
        // A new capture for each row keeps an earlier row's message from satisfying this one's
        // check.
        engine::LogCapture log;
        const std::vector<float> samples(bad.samples, 0.0F);
        EXPECT_EQ(AudioClip::Create("Odd", samples, bad.channels, bad.frequency), nullptr);
        EXPECT_TRUE(log.ContainsPart("AudioClip.Create Odd: " + bad.problem));
    }
}

class ClipAssets : public ::testing::Test {
protected:
    // Both strings go into the path and the JSON as they are, without escaping. The name may
    // contain a folder, as in "Sounds/Bell".
    void Asset(const std::string& name, const std::string& file) const {
        assets.Write("resources/" + name + ".json",
                     R"({"asset": "AudioClip", "fields": {"file": ")" + file + R"("}})");
    }

    testing_support::TempFolder assets;
    // Takes the folder's path when built, so it must stay declared after assets.
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(ClipAssets, AnAssetReadsItsFileFromTheAssetsFolder) {
    engine::RegisterAudioTypes();
    // Sound files are named from the assets folder itself, while the asset's JSON lies under
    // resources. Two samples at 4 Hz give the half second expected below.
    assets.Write("sounds/bell.wav",
                 testing_support::Wav({.frequency = 4}, testing_support::Samples16({1, 2})));
    Asset("Sounds/Bell", "sounds/bell.wav");
    AudioClip* bell = engine.resources().LoadAsset<AudioClip>("Sounds/Bell");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->name(), "Sounds/Bell");
    EXPECT_EQ(bell->file(), "sounds/bell.wav");
    EXPECT_EQ(bell->frameCount(), 2U);
    EXPECT_FLOAT_EQ(bell->length(), 0.5F);
}

TEST_F(ClipAssets, ABadFileLeavesTheAssetEmptyWithALogLine) {
    engine::RegisterAudioTypes();
    assets.Write("sounds/broken.wav", "RIFF");
    // This file is well formed, so the two assets that point at it by "../" or by an absolute path
    // fail because of the name and not the content. The absolute name is refused even though it
    // leads into the assets folder.
    assets.Write("secret.wav", testing_support::Wav({}, testing_support::Samples16({1})));
    Asset("Broken", "sounds/broken.wav");
    Asset("Missing", "sounds/missing.wav");
    Asset("Outside", "../secret.wav");
    Asset("Absolute", (assets.path() / "secret.wav").string());

    engine::LogCapture log;
    for (const char* name : {"Broken", "Missing", "Outside", "Absolute"}) {
        SCOPED_TRACE(name);
        AudioClip* clip = engine.resources().LoadAsset<AudioClip>(name);
        // Callers get an object even after a failure, so they have to ask empty() instead of
        // testing for null.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_FLOAT_EQ(clip->length(), 0.0F);
    }
    EXPECT_TRUE(log.ContainsPart("broken.wav: not a readable WAV sound: too short"));
    EXPECT_TRUE(log.ContainsPart("missing.wav: cannot read the sound file"));
    EXPECT_TRUE(log.Contains("File name \"../secret.wav\" is not allowed"));
    EXPECT_TRUE(log.Contains("File name \"" + (assets.path() / "secret.wav").string() +
                             "\" is not allowed"));
}

}  // namespace

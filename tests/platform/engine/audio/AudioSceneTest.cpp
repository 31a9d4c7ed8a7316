/*
 * Loads a scene from JSON and follows its sound settings all the way to the voices that the
 * AudioSystem plays. The fixture writes the build list, the scene, two clip assets and their sound
 * files before the engine starts. The test steps the engine until the scene is loaded, then
 * compares the Bell source and its voice with the scene data. A second source with a broken clip
 * shows that a failure is logged while the rest of the scene still plays.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/platform/engine/audio/WavBytes.h"
#include "tests/platform/engine/math/MathPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;

class AudioScene : public ::testing::Test {
protected:
    bool WriteAssets() const {
        // The scene and assets name their types as text, so the types are registered before
        // anything is loaded.
        engine::RegisterAudioTypes();
        // Street is the first entry, which makes it the scene that index 0 asks for.
        assets.Write("build.json", R"({"scenes": ["Street"]})");
        assets.Write("scenes/Street.json", R"({"objects": [
            {"name": "Camera", "position": [0, 1, -10], "components": [{"type": "AudioListener"}]},
            {"name": "Bell", "position": [3, 0, 0], "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Sounds/Bell"}, "volume": 0.5, "pitch": 1.5,
                           "loop": true, "spatialBlend": 1, "minDistance": 2,
                           "maxDistance": 40}}]},
            {"name": "Hum", "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Sounds/Broken"}}}]}]})");
        assets.Write("resources/Sounds/Bell.json",
                     R"({"asset": "AudioClip", "fields": {"file": "sounds/bell.wav"}})");
        assets.Write("resources/Sounds/Broken.json",
                     R"({"asset": "AudioClip", "fields": {"file": "sounds/broken.wav"}})");
        // Six samples at 4 Hz last 1.5 seconds. The source loops, so its voice is still active
        // however many steps the loading takes.
        assets.Write(
            "sounds/bell.wav",
            testing_support::Wav({.frequency = 4}, testing_support::Samples16({1, 2, 3, 4, 5, 6})));
        // Offset 40 holds the size of the data chunk in a plain WAV header. It now claims 1000
        // bytes while only the two of "ab" follow.
        assets.Write("sounds/broken.wav",
                     testing_support::WithLe32(testing_support::Wav({}, "ab"), 40, 1000));
        return true;
    }

    testing_support::TempFolder assets;
    // Exists for its place in the order: the files must be written after the folder is made and
    // before the engine reads from it.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(AudioScene, SourcesFromSceneDataPlayTheirClipAssetsOnAwake) {
    // Captures from before the load, since the messages checked at the end come up while the scene
    // is loading and waking.
    engine::LogCapture log;
    auto load = engine.scenes().LoadSceneAsync(0);
    ASSERT_TRUE(load);
    // The load completes over engine steps, so waiting without stepping would not end.
    while (!load->isDone()) {
        engine.Step(0.1);
    }

    const AudioSource& bell = *engine.Find("Bell")->GetComponent<AudioSource>();
    ASSERT_TRUE(bell.clip);
    EXPECT_EQ(bell.clip->name(), "Sounds/Bell");
    EXPECT_FLOAT_EQ(bell.clip->length(), 1.5F);
    EXPECT_FLOAT_EQ(bell.minDistance, 2.0F);
    EXPECT_FLOAT_EQ(bell.maxDistance, 40.0F);

    // Nothing here calls Play, and the scene does not mention playOnAwake, so the voice comes from
    // that setting's default.
    const auto voices = engine.System<AudioSystem>().ActiveVoices();
    ASSERT_EQ(voices.size(), 1U) << "the broken clip does not play";
    EXPECT_EQ(voices[0].clip, bell.clip);
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.5F);
    EXPECT_FLOAT_EQ(voices[0].settings.pitch, 1.5F);
    EXPECT_TRUE(voices[0].settings.loop);
    EXPECT_FLOAT_EQ(voices[0].settings.spatialBlend, 1.0F);
    // The position comes from the object's transform, not from a field of the source.
    EXPECT_EQ(voices[0].settings.position, (engine::Vector3{3, 0, 0}));

    // One broken file gives two messages: the loader says what is wrong with the bytes, and the
    // source then says that its clip has nothing to play.
    EXPECT_TRUE(
        log.ContainsPart("broken.wav: not a readable WAV sound: chunk \"data\" declares "
                         "1000 bytes, 2 are present"));
    EXPECT_TRUE(log.Contains("AudioSource.Play on Hum: clip Sounds/Broken has no samples"));
}

}  // namespace

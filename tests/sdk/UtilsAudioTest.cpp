/*
 * Checks muting and unmuting all audio sources at once, against a scene whose four sources differ
 * in whether they play, are muted or are active. Muting stores the sources it silenced, and
 * unmuting works from that store, not from whatever is muted at the time. The store outlives a
 * single call and a single test, so a test has to mute first to know what it contains.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "sdk/Utils.h"
#include "tests/platform/engine/audio/WavBytes.h"
#include "tests/platform/engine/ui/SceneData.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using BrimoSDKSlim::Utils;
using engine::AudioSource;

constexpr const char* kUnmuteWarning =
    "Utils-UnMuteAllAudioSources: was called but found 0 AudioSources, please check if this "
    "behavior is correct.";

// A looping song, a muted hum, a silent source that never played and a source on an inactive
// object.
class MutingScene : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterAudioTypes();
        assets.Write("build.json", R"({"scenes": ["Yard"]})");
        assets.Write("scenes/Yard.json", R"({"objects": [
            {"name": "Song", "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Tune"}, "loop": true}}]},
            {"name": "Hum", "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Tune"}, "loop": true, "mute": true}}]},
            {"name": "Quiet", "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Tune"}, "playOnAwake": false}}]},
            {"name": "Stored", "active": false, "components": [{"type": "AudioSource",
                "fields": {"clip": {"asset": "Tune"}, "loop": true}}]}]})");
        assets.Write("resources/Tune.json",
                     R"({"asset": "AudioClip", "fields": {"file": "tune.wav"}})");
        // The clip is only four samples long; looping keeps Song and Hum playing however many
        // frames the scene load takes.
        assets.Write("tune.wav", testing_support::Wav({.frequency = 8},
                                                      testing_support::Samples16({1, 2, 3, 4})));
        return true;
    }

    AudioSource& Source(std::string_view name) const {
        return scene_data::Get<AudioSource>(engine, name);
    }

    // Folder, files, engine: each member needs the one before it, so they must keep this order.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

// The stored sources live in the toolbox between tests; each test starts from "none muted".
class MutingFromAFreshToolbox : public MutingScene {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a scene that
    // did not load.
    void SetUp() override { ASSERT_TRUE(testing_support::LoadScene(engine, 0, 1.0 / 60.0)); }
};

TEST_F(MutingFromAFreshToolbox, MuteSilencesOnlyPlayingSourcesAndUnmuteRestoresThem) {
    ASSERT_TRUE(Source("Song").isPlaying());
    Utils::MuteAllAudioSources();
    EXPECT_TRUE(Source("Song").mute);
    // Hum was muted by the scene file, so this alone does not show whether it was stored; the
    // check after unmuting does.
    EXPECT_TRUE(Source("Hum").mute);
    EXPECT_FALSE(Source("Quiet").mute);

    // Quiet begins to play only after the mute, so it is not among the stored sources and unmuting
    // has nothing to change on it.
    Source("Quiet").Play();
    engine::LogCapture log;
    Utils::UnMuteAllAudioSources();
    EXPECT_FALSE(Source("Song").mute);
    EXPECT_TRUE(Source("Hum").mute) << "muted before, muted after";
    EXPECT_FALSE(Source("Quiet").mute);
    EXPECT_FALSE(log.Contains(kUnmuteWarning));

    // The stored sources stay: a second call unmutes them again.
    Source("Song").mute = true;
    // The store is not emptied by the first unmute, so Song is found in it again although nothing
    // was muted through Utils in between.
    Utils::UnMuteAllAudioSources();
    EXPECT_FALSE(Source("Song").mute);
}

TEST_F(MutingFromAFreshToolbox, AMuteThatFoundNothingIsReportedWhenUnmuting) {
    // With these two stopped nothing plays: Quiet never started and Stored is on an inactive
    // object. The mute therefore stores an empty set, and each later unmute warns anew, giving
    // counts of 1 and then 2.
    for (const char* name : {"Song", "Hum"}) {
        Source(name).Stop();
    }
    Utils::MuteAllAudioSources();
    engine::LogCapture log;
    Utils::UnMuteAllAudioSources();
    EXPECT_EQ(log.Count(kUnmuteWarning), 1U);
    Utils::UnMuteAllAudioSources();
    EXPECT_EQ(log.Count(kUnmuteWarning), 2U);
}

TEST_F(MutingFromAFreshToolbox, SourcesDestroyedSinceTheMuteAreLeftOut) {
    Utils::MuteAllAudioSources();
    engine.Destroy(*engine.Find("Song"));
    // The step lets the destruction take effect, so the unmute meets a stored source that no
    // longer exists.
    engine.Step(1.0 / 60.0);
    Utils::UnMuteAllAudioSources();
    EXPECT_EQ(engine.Find("Song"), nullptr);
    // Inactive objects are included so that Stored is checked along with Hum and Quiet.
    for (AudioSource* source :
         engine.FindObjectsOfType<AudioSource>(engine::IncludeInactive::Yes)) {
        EXPECT_EQ(source->mute, source->name() == "Hum")
            << source->name() << ": only the hum was muted, and the inactive source never was";
    }
}

}  // namespace

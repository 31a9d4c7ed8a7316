/*
 * Checks playback over time: what an AudioSource starts, holds and ends, and what the AudioSystem
 * reports as active voices. Most tests step the engine in tenths of a second with a clip of one
 * second, so ten steps at pitch 1 play it through, and they look one step before the end and again
 * at it. AudioListener's volume and pause are set through static calls, so tests that pause it
 * release it again. The last test swaps in a recording backend to see which calls reach a device.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace {

using engine::ActiveVoice;
using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Vector3;
using engine::VoiceId;
using engine::VoiceSettings;

constexpr double kFrame = 0.1;
// Allows for the rounding that builds up when 0.1 is added many times.
constexpr double kNear = 1e-4;

// Silence at 1000 Hz: as many frames as milliseconds.
std::unique_ptr<AudioClip> Tone(std::string name, std::size_t milliseconds) {
    // One mono sample per millisecond. The length must be above 0, since Create returns null for
    // no samples.
    const std::vector<float> samples(milliseconds, 0.0F);
    return AudioClip::Create(std::move(name), samples, 1, 1000);
}

// The source is added without a clip, so it starts nothing by itself; a test assigns clip and
// calls Play when it is ready.
class Playback : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }
    std::vector<ActiveVoice> Voices() { return engine.System<AudioSystem>().ActiveVoices(); }

    engine::Engine engine;
    // Owned here and only pointed to by the source, so a test can destroy the clip while it plays.
    std::unique_ptr<AudioClip> song = Tone("Song", 1000);
    GameObject& speaker = engine.CreateGameObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
};

TEST_F(Playback, AClipLastsItsLengthDividedByThePitch) {
    struct Case {
        float pitch;
        int frames;
    };
    source.clip = song.get();
    // The number of steps is 10 divided by the pitch, so 1.25 takes 8.
    for (const Case& c : {Case{1.0F, 10}, Case{2.0F, 5}, Case{0.5F, 20}, Case{1.25F, 8}}) {
        SCOPED_TRACE(c.pitch);
        source.pitch = c.pitch;
        source.Play();
        Frames(c.frames - 1);
        EXPECT_TRUE(source.isPlaying());
        // time() counts seconds of the clip, not of the clock: at pitch 1.25, seven steps give
        // 0.875.
        EXPECT_NEAR(source.time(), (c.frames - 1) * kFrame * c.pitch, kNear);
        Frames(1);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(Voices().empty());
    }
}

TEST_F(Playback, PlayStartsOverAndStopEndsAtOnce) {
    source.clip = song.get();
    source.Play();
    Frames(3);
    // A second Play replaces the running voice instead of adding one, and the clip needs its full
    // ten steps again from here.
    source.Play();
    EXPECT_NEAR(source.time(), 0.0, kNear);
    EXPECT_EQ(Voices().size(), 1U);
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.PlayOneShot(song.get());
    Frames(2);
    // Stop also ends the one-shots that this source started.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty());
    EXPECT_FLOAT_EQ(source.time(), 0.0F);
}

TEST_F(Playback, PlayDelayedWaitsThenPlaysTheWholeClip) {
    source.clip = song.get();
    source.PlayDelayed(0.5F);
    EXPECT_TRUE(source.isPlaying()) << "a pending start counts as playing";
    // The 0.5 second delay takes five steps. Through the first four there is no voice at all,
    // although isPlaying is already true.
    Frames(4);
    EXPECT_TRUE(Voices().empty());
    Frames(1);
    ASSERT_EQ(Voices().size(), 1U);
    EXPECT_NEAR(Voices()[0].time, 0.0, kNear);
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // Due between two frames: the clip starts that far in and still ends on time.
    source.PlayDelayed(0.25F);
    // A delay of 0.25 falls due inside the third step, so by 0.3 the voice is already 0.05 in. It
    // ends at 1.25, which is passed in the thirteenth step and not the twelfth.
    Frames(3);
    ASSERT_EQ(Voices().size(), 1U);
    EXPECT_NEAR(Voices()[0].time, 0.05, kNear);
    Frames(9);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, ALoopPlaysUntilLoopIsCleared) {
    source.clip = song.get();
    source.loop = true;
    source.Play();
    // 3.5 seconds is three full laps and half of the fourth, so time() has wrapped to 0.5 and five
    // steps remain in this lap.
    Frames(35);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, kNear);
    // The running voice takes up the change without a new Play.
    source.loop = false;
    Frames(4);
    EXPECT_TRUE(source.isPlaying()) << "the lap under way finishes";
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, OneShotsOverlapEachOtherAndTheClip) {
    const auto bell = Tone("Bell", 500);
    source.PlayOneShot(song.get());
    Frames(3);
    source.PlayOneShot(song.get(), 0.5F);
    source.clip = bell.get();
    source.Play();
    // The clip's own voice is listed first although it started last; the one-shots follow in the
    // order they started.
    const auto voices = Voices();
    ASSERT_EQ(voices.size(), 3U);
    EXPECT_EQ(voices[0].clip, bell.get());
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_NEAR(voices[1].time, 0.3, kNear);
    EXPECT_FLOAT_EQ(voices[2].settings.volume, 0.5F);

    // The bell lasts 5 steps. The first one-shot had a lead of 3 and ends 2 steps later, the
    // second after 3 more, so each one-shot gets its full ten.
    Frames(5);
    EXPECT_EQ(Voices().size(), 2U) << "the bell has ended";
    Frames(2);
    EXPECT_EQ(Voices().size(), 1U) << "the first one-shot has ended";
    // A one-shot alone is enough to make isPlaying true.
    EXPECT_TRUE(source.isPlaying());
    Frames(3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, PauseHoldsTheClipAndTheOneShots) {
    source.clip = song.get();
    source.Play();
    source.PlayOneShot(song.get());
    Frames(3);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Twenty steps would end the clip twice over, yet time() stays at 0.3, and seven steps remain
    // after UnPause.
    Frames(20);
    EXPECT_NEAR(source.time(), 0.3, kNear);
    const auto voices = Voices();
    ASSERT_EQ(voices.size(), 2U);
    EXPECT_TRUE(voices[0].paused && voices[1].paused);
    source.UnPause();
    Frames(6);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(Playback, SoundRunsInRealTimeAndHoldsOnlyForTheListenersPause) {
    source.clip = song.get();
    source.Play();
    engine.time().SetTimeScale(0.0F);
    Frames(4);
    EXPECT_NEAR(source.time(), 0.4, kNear) << "time scale 0 does not hold the sound";

    // Works without an AudioListener in the scene. Unlike the source's own Pause, it leaves
    // isPlaying true while time() stands still.
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4, kNear);
    AudioListener::SetPause(false);
    Frames(5);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, EffectiveVolumeTakesTheSourceMuteOneShotScaleAndListener) {
    struct Case {
        float volume;
        bool mute;
        float listener;
        float scale;
        float expected;
    };
    // The result is volume times scale times listener, as in 0.8 x 0.5 x 0.5 = 0.2. Mute gives 0,
    // a volume of 3 counts as 1, and a negative volume or scale counts as 0.
    const std::vector<Case> cases = {
        {0.5F, false, 1.0F, 1.0F, 0.5F},  {0.5F, true, 1.0F, 1.0F, 0.0F},
        {1.0F, false, 0.0F, 1.0F, 0.0F},  {0.8F, false, 0.5F, 0.5F, 0.2F},
        {3.0F, false, 1.0F, 1.0F, 1.0F},  {-1.0F, false, 1.0F, 1.0F, 0.0F},
        {1.0F, false, 1.0F, -2.0F, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " mute " << c.mute << " listener "
                                        << c.listener << " scale " << c.scale);
        source.volume = c.volume;
        source.mute = c.mute;
        AudioListener::SetVolume(c.listener);
        // Removes the previous row's one-shot, so that voice 0 is the one just started.
        source.Stop();
        source.PlayOneShot(song.get(), c.scale);
        ASSERT_EQ(Voices().size(), 1U);
        EXPECT_FLOAT_EQ(Voices()[0].settings.volume, c.expected);
    }
    // Values above 1 are cut to 1, which also leaves the shared volume at full.
    AudioListener::SetVolume(1.5F);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0F);
}

TEST_F(Playback, PlayClipAtPointPlaysOnceThereAndRemovesItsObject) {
    // Counted beforehand to show at the end that the helper object is gone and nothing else was
    // left behind.
    const std::size_t objects = engine.ObjectCount();
    AudioSource::PlayClipAtPoint(song.get(), {1, 2, 3}, 0.7F);
    GameObject* shot = engine.Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform().position(), (Vector3{1, 2, 3}));
    const auto voices = Voices();
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_EQ(voices[0].settings.position, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(voices[0].settings.spatialBlend, 1.0F);
    EXPECT_FLOAT_EQ(voices[0].settings.volume, 0.7F);

    Frames(9);
    EXPECT_NE(engine.Find("One shot audio"), nullptr);
    // The helper object goes in the same step in which its clip ends.
    Frames(1);
    EXPECT_EQ(engine.Find("One shot audio"), nullptr);
    EXPECT_EQ(engine.ObjectCount(), objects);
}

TEST_F(Playback, ADisabledSourceIsSilentAndPlaysOnAwakeWhenEnabled) {
    source.clip = song.get();
    source.Play();
    // Disabling ends the voice and does not merely pause it, so enabling later starts the clip
    // anew.
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty());
    {
        engine::LogCapture log;
        source.Play();
        EXPECT_TRUE(log.Contains("AudioSource.Play on Speaker: the source is disabled"));
    }
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake";

    // With playOnAwake off, switching the object off still stops the sound, and switching it on
    // again does not bring it back.
    source.playOnAwake = false;
    speaker.SetActive(false);
    speaker.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, BadCallsAreLoggedAndAVanishedClipIsHarmless) {
    engine::LogCapture log;
    // No clip has been assigned yet. All three calls log and return, and PlayClipAtPoint does so
    // without leaving a helper object.
    source.Play();
    source.PlayOneShot(nullptr);
    AudioSource::PlayClipAtPoint(nullptr, Vector3::zero());
    EXPECT_TRUE(log.Contains("AudioSource.Play on Speaker: no clip"));
    EXPECT_TRUE(log.Contains("AudioSource.PlayOneShot on Speaker: no clip"));
    EXPECT_TRUE(log.Contains("AudioSource.PlayClipAtPoint: no clip"));
    EXPECT_EQ(engine.Find("One shot audio"), nullptr);

    // A clip that exists but holds no samples is told apart from a missing one and gets its own
    // message.
    AudioClip empty;
    empty.SetName("Empty");
    source.clip = &empty;
    source.Play();
    EXPECT_TRUE(log.Contains("AudioSource.Play on Speaker: clip Empty has no samples"));
    EXPECT_FALSE(source.isPlaying());

    source.clip = song.get();
    source.Play();
    Frames(3);
    // Destroys the clip in mid-play. The voice keeps its own timing and still ends on the tenth
    // step, 3 + 3 + 4, while its clip reference tests false.
    song.reset();
    Frames(3);
    ASSERT_EQ(Voices().size(), 1U);
    EXPECT_FALSE(Voices()[0].clip) << "the voice goes on; its clip reads as gone";
    Frames(4);
    EXPECT_FALSE(source.isPlaying());
}

// Stands for a device: records what it is told.
class RecordingBackend final : public engine::AudioBackend {
public:
    // An ended voice is marked and not erased, so a test can still read its last settings.
    struct Voice {
        std::string clip;
        VoiceSettings settings;
        bool paused = false;
        bool ended = false;
    };

    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings, double) override {
        // Ids count up from 1 and are not reused, so the first voice started is always voice 1.
        voices[nextId] = {clip.name(), settings};
        return nextId++;
    }
    void SetSettings(VoiceId voice, const VoiceSettings& settings) override {
        // at() throws for an unknown id, so a call for a voice that was never started makes the
        // test fail instead of creating an entry.
        voices.at(voice).settings = settings;
    }
    void Stop(VoiceId voice) override { voices.at(voice).ended = true; }
    void SetPaused(VoiceId voice, bool paused) override { voices.at(voice).paused = paused; }
    bool IsActive(VoiceId voice) const override {
        // An unknown id reads as inactive here and does not throw.
        auto it = voices.find(voice);
        return it != voices.end() && !it->second.ended;
    }
    double PlaybackTime(VoiceId) const override { return 0.0; }
    void SetListener(Vector3 position, engine::Quaternion) override { listener = position; }
    void SetAllPaused(bool paused) override { allPaused = paused; }
    // Time does not pass in this backend, so a voice ends only through Stop or when a test sets
    // its ended flag.
    void Advance(double) override {}

    // References into a std::map stay valid as entries are added, which lets a test hold on to one
    // voice.
    std::map<VoiceId, Voice> voices;
    VoiceId nextId = 1;
    Vector3 listener = Vector3::zero();
    bool allPaused = false;
};

TEST_F(Playback, APluggedInBackendGetsEachVoiceWithItsSettingsAndTheListener) {
    GameObject& camera = engine.CreateGameObject("Camera");
    camera.transform().SetPosition({0, 1, -10});
    camera.AddComponent<AudioListener>();
    source.clip = song.get();
    source.Play();

    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the pointer is moved. The object stays where it is, so the reference is good
    // for as long as the system keeps this backend.
    RecordingBackend& device = *owned;
    engine.System<AudioSystem>().SetBackend(std::move(owned));
    EXPECT_FALSE(source.isPlaying()) << "changing the device stops what was playing";
    EXPECT_TRUE(device.voices.empty());

    speaker.transform().SetPosition({4, 0, 0});
    source.volume = 0.5F;
    source.spatialBlend = 1.0F;
    source.Play();
    ASSERT_EQ(device.voices.size(), 1U);
    // Refers to the recorded entry itself, so the checks below see each later update.
    const RecordingBackend::Voice& voice = device.voices.at(1);
    EXPECT_EQ(voice.clip, "Song");
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.5F);
    EXPECT_EQ(voice.settings.position, (Vector3{4, 0, 0}));

    speaker.transform().SetPosition({5, 0, 0});
    source.pitch = 1.5F;
    // One step is enough to pass the moved position, the new pitch and the listener's place on to
    // the device.
    Frames(1);
    EXPECT_EQ(voice.settings.position, (Vector3{5, 0, 0}));
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.5F);
    EXPECT_EQ(device.listener, (Vector3{0, 1, -10}));

    AudioListener::SetVolume(0.0F);
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.0F) << "the sound switch silences at once";
    // The listener's pause reaches the device as one call for everything, while the source's pause
    // goes to its own voice. The first is released before the second is tried, so each is seen
    // separately.
    AudioListener::SetPause(true);
    EXPECT_TRUE(device.allPaused);
    AudioListener::SetPause(false);
    source.Pause();
    EXPECT_TRUE(voice.paused);
    source.UnPause();

    // Plays the part of a device that ends a voice unasked: isPlaying has to follow what the
    // backend says and not a flag kept by the source.
    device.voices.at(1).ended = true;
    EXPECT_FALSE(source.isPlaying()) << "the device ended the voice on its own";
}

}  // namespace

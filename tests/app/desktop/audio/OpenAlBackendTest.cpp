/*
 * Drives the OpenAL backend through a loopback device and checks voice lifetime, timing, pausing,
 * pooling, clip buffers and panning. Time passes for a voice only when a test calls Render, so
 * each test starts voices, renders a known number of frames and then reads the state or the level.
 * The arrow reaches the backend itself, while the dot reaches the loopback helper around it.
 * Rendering past a clip's end makes its voice inactive, but the source stays counted until Advance
 * runs or a later Start needs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/desktop/audio/OpenAlBackend.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/log/Log.h"
#include "tests/app/desktop/audio/LoopbackBackend.h"

namespace {

using engine::AudioClip;
using engine::VoiceId;
using engine::VoiceSettings;
using testing_support::kLoopbackRate;
using testing_support::LoopbackBackend;

// One mixed frame in seconds, about 23 microseconds, used as the tolerance for playback times.
constexpr double kFrame = 1.0 / kLoopbackRate;

// Rounds to the nearest frame, because a product that falls just under a whole number would lose a
// frame if it were truncated. 0.05 s gives 2205 frames.
int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kLoopbackRate));
}

// A 440 Hz tone at the device's rate, so clip frames and mixed frames line up one to one.
std::unique_ptr<AudioClip> Tone(double seconds, int channels = 1) {
    std::vector<float> samples(static_cast<std::size_t>(Frames(seconds) * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples are interleaved, so dividing by the channel count gives every sample of a frame
        // the same time: in stereo, samples 0 and 1 both belong to frame 0.
        const double t =
            static_cast<double>(i / static_cast<std::size_t>(channels)) / kLoopbackRate;
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
    return AudioClip::Create("Tone", samples, channels, kLoopbackRate);
}

VoiceSettings Looping() {
    VoiceSettings settings;
    settings.loop = true;
    return settings;
}

TEST(OpenAlBackend, PlaysAClipToItsEndAndReapsTheVoice) {
    LoopbackBackend backend;
    auto clip = Tone(0.1);
    const VoiceId voice = backend->Start(*clip, {}, 0.0);
    EXPECT_TRUE(backend->IsActive(voice));
    EXPECT_DOUBLE_EQ(backend->PlaybackTime(voice), 0.0);

    const auto heard = backend.Render(Frames(0.05));
    EXPECT_GT(heard.left, 0.05);
    EXPECT_NEAR(heard.left, heard.right, 1e-3) << "a flat voice is centred";
    EXPECT_NEAR(backend->PlaybackTime(voice), 0.05, kFrame);

    // 0.05 s and 0.06 s add up to 0.11 s, just past the 0.1 s clip.
    backend.Render(Frames(0.06));
    EXPECT_FALSE(backend->IsActive(voice));
    EXPECT_EQ(backend->voiceCount(), 1U) << "the source is only taken back in Advance";
    backend->Advance(0.11);
    EXPECT_EQ(backend->voiceCount(), 0U);
    // An id whose voice has been reaped still may be asked for its time and reads zero.
    EXPECT_DOUBLE_EQ(backend->PlaybackTime(voice), 0.0);
    EXPECT_LT(backend.Render(Frames(0.02)).left, 1e-6);
}

TEST(OpenAlBackend, StartOffsetLoopAndPitchSetThePlaybackTime) {
    struct Case {
        std::string name;
        double offset;
        bool loop;
        float pitch;
        int channels;
        double rendered;
        bool active;
        double time;
    };
    // The clip lasts 0.1 s.
    const std::vector<Case> cases = {
        {"offset", 0.06, false, 1.0F, 1, 0.02, true, 0.08},
        {"offset runs out", 0.06, false, 1.0F, 1, 0.05, false, 0.0},
        {"offset at the end", 0.1, false, 1.0F, 1, 0.0, false, 0.0},
        {"negative offset", -1.0, false, 1.0F, 1, 0.03, true, 0.03},
        {"looping offset wraps", 0.25, true, 1.0F, 1, 0.0, true, 0.05},
        {"loop goes round", 0.0, true, 1.0F, 1, 0.13, true, 0.03},
        {"double pitch", 0.0, false, 2.0F, 1, 0.02, true, 0.04},
        {"stereo", 0.02, false, 1.0F, 2, 0.03, true, 0.05},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new backend for each row keeps earlier voices out of the mix and the counts.
        LoopbackBackend backend;
        auto clip = Tone(0.1, test.channels);
        VoiceSettings settings;
        settings.loop = test.loop;
        settings.pitch = test.pitch;
        const VoiceId voice = backend->Start(*clip, settings, test.offset);
        // Rows that render 0.0 s check the state straight after Start.
        backend.Render(Frames(test.rendered));
        EXPECT_EQ(backend->IsActive(voice), test.active);
        EXPECT_NEAR(backend->PlaybackTime(voice), test.time, 2 * kFrame);
    }
}

// A voice moves only when neither its own pause nor the pause on all voices is set. The two voices
// here separate the cases: one is paused by itself, the other is started while everything is
// paused.
TEST(OpenAlBackend, PausedVoicesHoldStillUntilBothPausesAreOff) {
    LoopbackBackend backend;
    auto clip = Tone(1.0);
    const VoiceId own = backend->Start(*clip, {}, 0.0);
    backend.Render(Frames(0.02));

    backend->SetPaused(own, true);
    EXPECT_LT(backend.Render(Frames(0.05)).left, 1e-6);
    EXPECT_TRUE(backend->IsActive(own)) << "a paused voice is still active";
    EXPECT_NEAR(backend->PlaybackTime(own), 0.02, kFrame);

    backend->SetAllPaused(true);
    const VoiceId late = backend->Start(*clip, {}, 0.3);
    backend.Render(Frames(0.05));
    EXPECT_TRUE(backend->IsActive(late));
    EXPECT_NEAR(backend->PlaybackTime(late), 0.3, kFrame) << "started under the listener's pause";

    // Lifting the shared pause frees only the late voice, which goes from 0.3 to 0.32; the other
    // stays at 0.02 until its own pause is lifted, then reaches 0.04.
    backend->SetAllPaused(false);
    backend.Render(Frames(0.02));
    EXPECT_NEAR(backend->PlaybackTime(late), 0.32, kFrame);
    EXPECT_NEAR(backend->PlaybackTime(own), 0.02, kFrame) << "its own pause is still on";

    backend->SetPaused(own, false);
    backend.Render(Frames(0.02));
    EXPECT_NEAR(backend->PlaybackTime(own), 0.04, kFrame);
}

TEST(OpenAlBackend, AStoppedVoiceIsForgotten) {
    LoopbackBackend backend;
    auto clip = Tone(0.5);
    const VoiceId voice = backend->Start(*clip, Looping(), 0.0);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsActive(voice));
    EXPECT_EQ(backend->voiceCount(), 0U);
    // Callers may hold an id after its voice is gone, so these calls have to do nothing; above
    // all, unpausing must not bring the loop back.
    backend->Stop(voice);
    backend->SetPaused(voice, false);
    backend->SetSettings(voice, Looping());
    EXPECT_FALSE(backend->IsActive(voice));
    EXPECT_LT(backend.Render(Frames(0.02)).left, 1e-6);
}

// Six one-shots in a pool of four: the fifth takes the place of voice 0 and the sixth that of
// voice 1, leaving voices 2 to 5.
TEST(OpenAlBackend, BeyondThePoolTheOldestOneShotGivesWay) {
    LoopbackBackend backend(4);
    auto clip = Tone(0.5);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 6; ++i) {
        voices.push_back(backend->Start(*clip, {}, 0.0));
    }
    EXPECT_EQ(backend->voiceCount(), 4U);
    EXPECT_FALSE(backend->IsActive(voices[0]));
    EXPECT_FALSE(backend->IsActive(voices[1]));
    for (int i = 2; i < 6; ++i) {
        EXPECT_TRUE(backend->IsActive(voices[static_cast<std::size_t>(i)])) << i;
    }
}

TEST(OpenAlBackend, EndedVoicesAreReusedBeforeLoopsAreTouched) {
    LoopbackBackend backend(4);
    auto shortClip = Tone(0.02);
    auto loopClip = Tone(0.5);
    // The loop is the oldest voice, so a pool that simply dropped the oldest would lose it first.
    const VoiceId siren = backend->Start(*loopClip, Looping(), 0.0);
    for (int i = 0; i < 3; ++i) {
        backend->Start(*shortClip, {}, 0.0);
    }
    // 0.05 s outlasts the 0.02 s clips, so three of the four voices have ended and only the siren
    // still plays.
    backend.Render(Frames(0.05));
    // No Advance yet: the ended voices still hold their sources.
    std::vector<VoiceId> loops = {siren};
    for (int i = 0; i < 3; ++i) {
        loops.push_back(backend->Start(*loopClip, Looping(), 0.0));
    }
    for (VoiceId loop : loops) {
        EXPECT_TRUE(backend->IsActive(loop)) << loop;
    }

    // Loops are never displaced by a one-shot: with all four sources looping, Start logs the
    // refusal and returns an id that is not active. The capture has to exist before that Start to
    // see the message.
    engine::LogCapture log;
    const VoiceId refused = backend->Start(*shortClip, {}, 0.0);
    EXPECT_FALSE(backend->IsActive(refused));
    EXPECT_TRUE(log.ContainsPart("all 4 voices are looping sounds; Tone is not played"));
    for (VoiceId loop : loops) {
        EXPECT_TRUE(backend->IsActive(loop)) << loop;
    }
}

// Buffers belong to clips, not voices: two voices on one clip and one on another make two buffers.
TEST(OpenAlBackend, AClipKeepsOneBufferWhileItLives) {
    LoopbackBackend backend;
    auto doomed = Tone(0.5);
    auto kept = Tone(0.5);
    const VoiceId first = backend->Start(*doomed, Looping(), 0.0);
    const VoiceId second = backend->Start(*doomed, {}, 0.0);
    const VoiceId other = backend->Start(*kept, {}, 0.0);
    EXPECT_EQ(backend->bufferCount(), 2U);

    // Destroys the clip while a loop and a one-shot still play it. After the next render and
    // Advance both voices and their buffer are gone, and the other clip's voice plays on.
    doomed.reset();
    backend.Render(Frames(0.01));
    backend->Advance(0.01);
    EXPECT_FALSE(backend->IsActive(first));
    EXPECT_FALSE(backend->IsActive(second));
    EXPECT_TRUE(backend->IsActive(other));
    EXPECT_EQ(backend->bufferCount(), 1U);
    EXPECT_EQ(backend->voiceCount(), 1U);
}

TEST(OpenAlBackend, PositionedVoicesArePannedAndFadedFromTheListener) {
    auto clip = Tone(1.0);
    struct Case {
        std::string name;
        engine::Quaternion listener;
        engine::Vector3 position;
        bool louderRight;
    };
    // Turning the listener changes the side: facing west, its right hand points north, so a voice
    // at +z is heard on the right.
    const std::vector<Case> cases = {
        {"to the right", engine::Quaternion::identity(), {3, 0, 0}, true},
        {"to the left", engine::Quaternion::identity(), {-3, 0, 0}, false},
        {"behind a listener turned round", engine::Quaternion::Euler(0, 180, 0), {3, 0, 0}, false},
        {"north of a listener facing west", engine::Quaternion::Euler(0, -90, 0), {0, 0, 3}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LoopbackBackend backend;
        backend->SetListener(engine::Vector3::zero(), test.listener);
        VoiceSettings settings;
        settings.spatialBlend = 1.0F;
        settings.position = test.position;
        backend->Start(*clip, settings, 0.0);
        const auto heard = backend.Render(Frames(0.05));
        // Both directions are checked, so one channel has to be more than twice as loud as the
        // other, and on the expected side.
        EXPECT_EQ(heard.right > 2.0 * heard.left, test.louderRight);
        EXPECT_EQ(heard.left > 2.0 * heard.right, !test.louderRight);
    }

    // The second half measures fading alone. The voice stays straight ahead, so panning does not
    // change, and moving it from 1 to 4 units should leave a quarter of the level.
    LoopbackBackend backend;
    VoiceSettings near;
    near.spatialBlend = 1.0F;
    near.position = {0, 0, 1};
    const VoiceId voice = backend->Start(*clip, near, 0.0);
    // Lets the start of the voice pass before the reference level is taken.
    backend.Render(Frames(0.01));
    const double nearLevel = backend.Render(Frames(0.05)).left;
    VoiceSettings far = near;
    far.position = {0, 0, 4};
    backend->SetSettings(voice, far);
    // OpenAL glides to a new gain over its next mix; measure after it.
    backend.Render(Frames(0.01));
    EXPECT_NEAR(backend.Render(Frames(0.05)).left / nearLevel, 0.25, 0.01);
}

// A null device is reported by a null result and a log line, not an exception; the loopback helper
// relies on that null to throw its own error.
TEST(OpenAlBackend, NoDeviceGivesNoBackend) {
    engine::LogCapture log;
    EXPECT_EQ(desktop_audio::OpenAlBackend::Create(nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.ContainsPart("OpenAL: no device"));
}

}  // namespace

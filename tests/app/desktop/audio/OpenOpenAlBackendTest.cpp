#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/desktop/audio/OpenAlAudioBackend.h"
#include "platform/engine/audio/AudioClip.h"

namespace {

// OpenAL Soft reads its drivers once, at the first call: the null driver stands in for a sound
// card, which build machines lack.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

TEST(OpenOpenAlBackend, PlaysOnTheDefaultDevice) {
    ASSERT_TRUE(kNullDriver);
    auto backend = OpenOpenAlBackend();
    ASSERT_NE(backend, nullptr);
    const std::vector<float> samples(4410, 0.25F);
    auto clip = engine::AudioClip::Create("Hum", samples, 1, 44100);
    engine::VoiceSettings settings;
    settings.loop = true;
    const engine::VoiceId voice = backend->Start(*clip, settings, 0.0);
    EXPECT_TRUE(backend->IsActive(voice));
    backend->Advance(0.0);
    EXPECT_TRUE(backend->IsActive(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsActive(voice));
}

}  // namespace

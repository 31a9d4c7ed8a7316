#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "sdk/Utils.h"

namespace {

// Its own program: the toolbox keeps what it muted for the life of the process, and this runs
// before any mute.
TEST(UnMuteAllAudioSources, BeforeAnyMuteDoesNothingAndSaysNothing) {
    engine::LogCapture log;
    BrimoSDKSlim::Utils::UnMuteAllAudioSources();
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

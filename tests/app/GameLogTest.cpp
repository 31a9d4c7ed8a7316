// The log file a player or tester asks for on the command line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameLog.h"
#include "platform/engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameLog, DebugLinesReachTheFileOnlyWhenVerbose) {
    testing_support::TempFolder folder;
    for (const bool verbose : {false, true}) {
        GameOptions options;
        options.verbose = verbose;
        options.logFile = folder.path() / (verbose ? "verbose.log" : "quiet.log");
        ASSERT_TRUE(StartGameLog(options));
        engine::Log::Debug("DoorOpen");
        engine::Log::Info("Loaded scene 2");
        // The log is shared by the whole process, so it is pointed away from this file before the
        // file is read and the next round names another.
        engine::Log::SetFile({});
        const std::string text = ReadAll(options.logFile);
        EXPECT_NE(text.find("info\tLoaded scene 2"), std::string::npos) << text;
        // One check covers both rounds: whether the line was found must equal `verbose`.
        EXPECT_EQ(text.find("debug\tDoorOpen") != std::string::npos, verbose) << text;
    }
    // The last round ran verbose; debug lines are switched off again for tests that follow in this
    // process.
    engine::Log::SetDebugEnabled(false);
}

TEST(GameLog, AFileThatCannotBeOpenedStopsTheStart) {
    testing_support::TempFolder folder;
    GameOptions options;
    // Nobody creates the `missing` folder, so the open fails, and StartGameLog has to report that.
    options.logFile = folder.path() / "missing" / "game.log";
    EXPECT_FALSE(StartGameLog(options));
}

}  // namespace

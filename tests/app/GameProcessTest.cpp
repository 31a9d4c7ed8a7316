// Runs the real game executable, as a player or CI would.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProcessResult;

// The arguments are pasted into one command line, so callers put spaces between them and get no
// quoting.
ProcessResult RunGame(const std::string& arguments) {
    return testing_support::RunCommand(std::string(GAME_EXECUTABLE) + " " + arguments);
}

TEST(GameProcess, RunsTheFirstSceneHeadlessAndKeepsItsSaves) {
    testing_support::TempFolder data;
    const ProcessResult run =
        RunGame("--headless --frames 90 --seed 7 --data-dir " + data.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Random seed 7"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Loaded scene 0 \"Splash\""), std::string::npos) << run.output;
    // No --dt is given, so each frame lasts the default 1/60 s: 90 / 60 = 1.50 s.
    EXPECT_NE(run.output.find("Stopped after 90 frames, 1.50 s of game time"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

// The bot's lines are what a person running `game --autoplay` reads.
TEST(GameProcess, AutoplayPlaysTheWholeGameAndSaysHowEachLevelWent) {
    // Three runs share one seed but get a fresh folder each, so progress saved by one cannot
    // change where the next begins.
    testing_support::TempFolder data;
    const ProcessResult run =
        RunGame("--headless --autoplay --seed 3 --data-dir " + data.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay: level 01 \"Maple Street\" (scene 2) completed in"),
              std::string::npos)
        << run.output;
    EXPECT_NE(
        run.output.find("Autoplay: level 06 \"Red Light, Green Light\" (scene 7) completed in"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Autoplay: level 07 \"Glass Bridge\" (scene 8) completed in"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Autoplay: level 08 \"Candy Carving\" (scene 9) completed in"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("levels completed in"), std::string::npos) << run.output;

    // Skipped ads must not hold the bot up: the run still ends with the summary line and exit code
    // 0.
    testing_support::TempFolder skipping;
    const ProcessResult skipped =
        RunGame("--headless --autoplay --ads skip --seed 3 --data-dir " + skipping.path().string());
    EXPECT_EQ(skipped.exitCode, 0) << skipped.output;
    EXPECT_NE(skipped.output.find("levels completed in"), std::string::npos) << skipped.output;

    testing_support::TempFolder fresh;
    const ProcessResult careless =
        RunGame("--headless --autoplay --careless --seed 3 --data-dir " + fresh.path().string());
    // A lost level ends the run with 1, which keeps it apart from the 2 of a launch that was
    // refused.
    EXPECT_EQ(careless.exitCode, 1) << careless.output;
    EXPECT_NE(careless.output.find("(scene 2) failed in"), std::string::npos) << careless.output;
}

// Two copies writing one save would cost progress: the second refuses to start, the first goes on.
TEST(GameProcess, ASecondLaunchOnTheSameSaveRefusesToStart) {
    testing_support::TempFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    const std::string firstLog = (data.path() / "first.log").string();
    // The first copy has no --frames, so it keeps running in the background while the second is
    // tried. The loop waits for `Random seed` in its log, because a second copy launched too early
    // could reach the save first. The script's own exit status comes from the final `wait`, that
    // is from the killed first copy, so the second copy's status is echoed into the output to be
    // checked there.
    const ProcessResult run = testing_support::RunCommand(
        std::string(GAME_EXECUTABLE) + " --headless --log-file " + firstLog + dataDir +
        " >/dev/null 2>&1 & first=$!; " + "until grep -q 'Random seed' " + firstLog +
        " 2>/dev/null; do sleep 0.05; done; " + GAME_EXECUTABLE + " --headless --frames 1" +
        dataDir + " 2>&1; echo \"second exited $?\"; kill $first; wait $first");
    EXPECT_NE(run.output.find("is in use by another copy of the game"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("The game is already running; this copy does not start"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("second exited 2"), std::string::npos) << run.output;
}

TEST(GameProcess, BadArgumentsExitWithCodeTwo) {
    // The cases mix malformed options with well-formed ones that name something absent, such as
    // scene 99 or a config file that does not exist. Both kinds must end in the same exit code.
    for (const char* arguments :
         {"--wobble", "--frames -5", "--dt", "--headless --scene 99",
          "--headless --frames 1 --config /nonexistent.json", "--headless --ads sometimes"}) {
        testing_support::TempFolder data;
        // The folder is appended after the case, so the bare `--dt` is followed by `--data-dir`
        // and not by the end of the line.
        const ProcessResult run =
            RunGame(std::string(arguments) + " --data-dir " + data.path().string());
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    }
    // Asking for help counts as success, so it exits with 0.
    const ProcessResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--frames N"), std::string::npos);
}

}  // namespace

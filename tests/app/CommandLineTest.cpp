/*
 * Checks how an argument list turns into one of three outcomes: filled GameOptions, a
 * CommandLineError with its message, or HelpRequested. Each test parses through the same helper,
 * which fixes the default assets folder, and then looks at which alternative the returned variant
 * holds. Error messages are compared whole, so a change of wording in the parser has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

ParsedCommandLine Parse(std::vector<std::string> arguments) {
    // The second argument is the fallback assets folder: without --assets it comes back unchanged,
    // while `--assets /other` replaces it.
    return ParseCommandLine(arguments, "/assets");
}

TEST(CommandLine, ReadsEveryOption) {
    const auto parsed = Parse({"--headless",
                               "--data-dir",
                               "/saves",
                               "--scene",
                               "3",
                               "--frames",
                               "600",
                               "--dt",
                               "0.02",
                               "--seed",
                               "42",
                               "--assets",
                               "/other",
                               "--log-file",
                               "/tmp/game.log",
                               "--config",
                               "/etc/game.json",
                               "--autoplay",
                               "--careless",
                               "--verbose",
                               "--hold-end-screen",
                               "--ads",
                               "skip"});
    // The pointer aims into `parsed`, so that has to stay a named local. It is null when parsing
    // gave an error or help, hence the fatal check before the first dereference.
    const auto* options = std::get_if<GameOptions>(&parsed);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataFolder, "/saves");
    EXPECT_EQ(options->scene, 3);
    EXPECT_EQ(options->frames, 600);
    EXPECT_DOUBLE_EQ(options->frameSeconds, 0.02);
    EXPECT_EQ(options->seed, 42U);
    EXPECT_EQ(options->assetsFolder, "/other");
    EXPECT_EQ(options->logFile, "/tmp/game.log");
    EXPECT_EQ(options->configFile, "/etc/game.json");
    EXPECT_TRUE(options->autoplay);
    EXPECT_TRUE(options->careless);
    EXPECT_TRUE(options->verbose);
    EXPECT_TRUE(options->holdEndScreen);
    EXPECT_EQ(options->adPolicy, engine::services::HeadlessAdPolicy::Skip);
}

TEST(CommandLine, DefaultsToSceneZeroAtSixtyFramesASecond) {
    // std::get throws if the result is not GameOptions, so an unexpected error fails the test here
    // without a separate check.
    const auto options = std::get<GameOptions>(Parse({}));
    EXPECT_EQ(options.scene, 0);
    EXPECT_FALSE(options.frames);
    EXPECT_DOUBLE_EQ(options.frameSeconds, 1.0 / 60.0);
    EXPECT_EQ(options.assetsFolder, "/assets");
    EXPECT_FALSE(options.adPolicy);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    // The seed range is that of an unsigned 32-bit number, so 4294967296 is the first value too
    // large. `nan` has its own case because it compares neither below 0 nor above 1, and a check
    // for just those two would let it through. An empty string after --ads counts as a value, so
    // it gets the watch-or-skip message, not the missing-value one.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, not '0'"},
        {{"--frames", "12x"}, "--frames needs a whole number above 0, not '12x'"},
        {{"--scene", "-1"}, "--scene needs a build index (0 or more), not '-1'"},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 1, not '0'"},
        {{"--dt", "nan"}, "--dt needs seconds above 0 and at most 1, not 'nan'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--careless"}, "--careless needs --autoplay"},
        {{"--hold-end-screen"}, "--hold-end-screen needs --autoplay"},
        {{"--ads"}, "--ads needs a value"},
        {{"--ads", "Watch"}, "--ads needs watch or skip, not 'Watch'"},
        {{"--ads", ""}, "--ads needs watch or skip, not ''"},
        {{"--screenshot", "menu.png"}, "--screenshot needs a window and --frames N"},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"},
         "--screenshot needs a window and --frames N"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto parsed = Parse(arguments);
        const auto* error = std::get_if<CommandLineError>(&parsed);
        ASSERT_NE(error, nullptr) << arguments.front();
        EXPECT_EQ(error->message, message);
    }
    // Help wins over options that parsed well before it.
    EXPECT_TRUE(std::holds_alternative<HelpRequested>(Parse({"--frames", "3", "--help"})));
}

}  // namespace

#pragma once

// The game's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/ads/HeadlessAdResolver.h"

struct GameOptions {
    bool headless = false;
    // Tap the consent popup's accept button once it shows.
    bool acceptConsent = false;
    std::filesystem::path assetsFolder;
    // Empty: the user's data folder.
    std::filesystem::path dataFolder;
    std::filesystem::path logFile;
    // Debug lines (what happens many times a second) reach the console and the log file too.
    bool verbose = false;
    // Settings that replace the build's defaults.
    std::filesystem::path configFile;
    int scene = 0;
    // Unset: run until stopped, paced to real time.
    std::optional<std::int64_t> frames;
    double frameSeconds = 1.0 / 60.0;
    std::optional<std::uint32_t> seed;
    // Render the frame after `frames` steps to this PNG and quit (desktop only).
    std::filesystem::path screenshotFile;
    // A bot plays every level through the player's input.
    bool autoplay = false;
    // The bot walks straight through the view cones, to be caught.
    bool careless = false;
    // The bot leaves a won level's end screen up instead of pressing Next, to be looked at.
    bool holdEndScreen = false;
    // How full-screen ads are closed when nobody taps them; unset: watched in a headless run
    // and by the bot, closed by the player in the window.
    std::optional<engine::services::HeadlessAdPolicy> adPolicy;
};

struct HelpRequested {};

struct CommandLineError {
    std::string message;
};

using ParsedCommandLine = std::variant<GameOptions, HelpRequested, CommandLineError>;

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultAssetsFolder);

std::string UsageText();

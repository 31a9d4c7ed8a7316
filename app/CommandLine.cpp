/*
 * Turns the argument list into game options, a help request or an error text, and prints nothing
 * itself. Options with a value go through a table of setters that check the text, store it and
 * return a message on failure; plain switches are compared by name in the loop. Parsing stops at
 * the first problem, and a repeated option keeps its last value. Rules that join several options
 * are checked after the loop, so their order on the command line does not matter.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "app/ParseNumber.h"

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

// Nothing ties this text to the parser, so a new or changed option must be entered here by hand.
std::string UsageText() {
    return R"(Usage: game [options]

  --headless          run without a window
  --accept-consent    tap the consent popup's accept button once it shows
  --autoplay          a bot plays every level as a player would, then quits
                      (headless, as fast as it can)
  --careless          with --autoplay: the bot ignores the neighbours and the hint, and loses
  --hold-end-screen   with --autoplay: the bot leaves a won level's end screen up instead of
                      pressing Next (to look at it, or shoot it with --screenshot)
  --ads watch|skip    how ads end with nobody to tap them: watched to the end, or closed as
                      early as they allow (rewarded ads then pay nothing); headless runs and
                      the bot watch unless told
  --screenshot FILE   with --frames N: save the frame after N steps as a PNG and quit
  --assets DIR        the game's assets (scenes, templates); defaults to the built-in folder
  --data-dir DIR      where saves live; defaults to $XDG_DATA_HOME/doorbell-dash
  --config FILE       settings (web addresses, services) replacing the build's defaults
  --log-file FILE     also write the log to FILE
  --verbose           also log the debug lines (door contacts, per-frame tracing)
  --scene INDEX       the build index of the first scene (default 0)
  --frames N          run N frames as fast as possible, then quit
                      (without it the game runs in real time until interrupted)
  --dt SECONDS        the fixed frame time (default 1/60)
  --seed N            seed of the random source, to repeat a run
  --help              show this text
)";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultAssetsFolder) {
    GameOptions options;
    // Set before the loop, so that --assets can replace it.
    options.assetsFolder = defaultAssetsFolder;

    using Setter = std::function<std::optional<std::string>(const std::string&)>;
    // A setter returns nullopt once it has stored the value, otherwise the message for the user.
    // The setters hold options by reference, so the table must not outlive this call.
    const std::map<std::string, Setter, std::less<>> valued = {
        {"--assets",
         [&](const std::string& v) -> std::optional<std::string> {
             // Paths are stored as given, without a look at the disk, so a missing folder is not
             // reported here.
             options.assetsFolder = v;
             return std::nullopt;
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::optional<std::string> {
             options.dataFolder = v;
             return std::nullopt;
         }},
        {"--config",
         [&](const std::string& v) -> std::optional<std::string> {
             options.configFile = v;
             return std::nullopt;
         }},
        {"--log-file",
         [&](const std::string& v) -> std::optional<std::string> {
             options.logFile = v;
             return std::nullopt;
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::optional<std::string> {
             options.screenshotFile = v;
             return std::nullopt;
         }},
        {"--ads",
         [&](const std::string& v) -> std::optional<std::string> {
             options.adPolicy = engine::services::ParseHeadlessAdPolicy(v);
             // An empty result means the word was not recognised; "maybe" gives: --ads needs watch
             // or skip, not 'maybe'.
             if (!options.adPolicy) {
                 return "--ads needs watch or skip, not " + Quoted(v);
             }
             return std::nullopt;
         }},
        {"--scene",
         [&](const std::string& v) -> std::optional<std::string> {
             auto index = ParseNumber<int>(v);
             if (!index || *index < 0) {
                 return "--scene needs a build index (0 or more), not " + Quoted(v);
             }
             options.scene = *index;
             return std::nullopt;
         }},
        {"--frames",
         [&](const std::string& v) -> std::optional<std::string> {
             auto count = ParseNumber<std::int64_t>(v);
             // Zero is refused; a run without a frame limit is expressed by leaving the option
             // out, which keeps options.frames empty.
             if (!count || *count <= 0) {
                 return "--frames needs a whole number above 0, not " + Quoted(v);
             }
             options.frames = *count;
             return std::nullopt;
         }},
        {"--dt",
         [&](const std::string& v) -> std::optional<std::string> {
             auto seconds = ParseNumber<double>(v);
             // The finite test is needed for NaN, which compares false with both limits and would
             // slip through. 0.02 and 1 pass, 0 and 1.5 do not.
             if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > 1.0) {
                 return "--dt needs seconds above 0 and at most 1, not " + Quoted(v);
             }
             options.frameSeconds = *seconds;
             return std::nullopt;
         }},
        {"--seed",
         [&](const std::string& v) -> std::optional<std::string> {
             auto seed = ParseNumber<std::uint32_t>(v);
             if (!seed) {
                 return "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not " +
                        Quoted(v);
             }
             options.seed = *seed;
             return std::nullopt;
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Wins over whatever follows but not over an earlier mistake: "--help --bogus" asks for
        // help, "--bogus --help" is an error.
        if (argument == "--help" || argument == "-h") {
            return HelpRequested{};
        }
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--accept-consent") {
            options.acceptConsent = true;
            continue;
        }
        if (argument == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        if (argument == "--careless") {
            options.careless = true;
            continue;
        }
        if (argument == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (argument == "--hold-end-screen") {
            options.holdEndScreen = true;
            continue;
        }
        // The whole argument must match a name, so the value has to be a separate argument:
        // "--frames 10" works, "--frames=10" is an unknown option.
        auto setter = valued.find(argument);
        if (setter == valued.end()) {
            return CommandLineError{"unknown option " + Quoted(argument)};
        }
        // Guards the read of the next argument below when the option is the last one.
        if (i + 1 >= arguments.size()) {
            return CommandLineError{argument + " needs a value"};
        }
        // The increment consumes the value, so the loop does not read it as an option. It is taken
        // whatever it looks like: "--log-file --verbose" names a file "--verbose" and does not
        // switch on the debug lines.
        if (auto problem = setter->second(arguments[++i])) {
            return CommandLineError{*problem};
        }
    }
    if (options.careless && !options.autoplay) {
        return CommandLineError{"--careless needs --autoplay"};
    }
    if (options.holdEndScreen && !options.autoplay) {
        return CommandLineError{"--hold-end-screen needs --autoplay"};
    }
    // "--screenshot a.png --frames 5" passes; adding --headless or dropping --frames gives this
    // error.
    if (!options.screenshotFile.empty() && (options.headless || !options.frames)) {
        return CommandLineError{"--screenshot needs a window and --frames N"};
    }
    return options;
}

/*
 * Parses the arguments, then prints usage (exit 0), reports an error on stderr (exit 2) or returns
 * the chosen runner's result.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(arguments, GAME_ASSETS_FOLDER);
    if (std::holds_alternative<HelpRequested>(parsed)) {
        std::cout << UsageText();
        return 0;
    }
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::cerr << "game: " << error->message << " (see game --help)\n";
        return 2;
    }
    // std::get throws on any other alternative, so help and errors must return first.
    const auto& options = std::get<GameOptions>(parsed);
    return options.headless ? RunHeadless(options) : RunDesktop(options);
}

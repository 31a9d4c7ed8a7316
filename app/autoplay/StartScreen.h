#pragma once

// A level's start screen as a player meets it: the bot reads its title, and taps the screen a
// moment after it came up.

#include <optional>
#include <string>

#include "app/autoplay/Finger.h"

namespace engine {
class Engine;
}

namespace autoplay {

class StartScreen {
public:
    // `path` names the screen's object, whose child "Title" holds the level's title.
    explicit StartScreen(const char* path) : path_(path) {}

    // True while the screen is up: the bot is looking at it or tapping it.
    bool Handle(engine::Engine& engine, Finger& finger);
    const std::string& title() const { return title_; }

private:
    const char* path_;
    std::string title_;
    std::optional<double> shownAt_;
};

}  // namespace autoplay

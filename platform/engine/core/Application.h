#pragma once

// The running application as game code sees it: whether it plays, the build's settings and
// opening web pages for the player, quitting.

#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // An engine runs on this thread.
    static bool isPlaying();
    // The engine has begun to shut down.
    static bool isQuitting();
    // Ends the run after the current frame, through the same shutdown as any other end.
    static void Quit();

    static const std::string& Setting(std::string_view key);
    // Web pages and store links open in the player's browser; anything else is refused.
    static bool OpenURL(std::string_view url);
};

}  // namespace engine

#pragma once

// The autoplay bot: plays the whole game from the menu as a player would, only through the
// screen (the menu's Ready button, the joystick, the ring button, the race's start overlay, the
// glass bridge's start screen and jump buttons, a finger sliding over the candy, the completed
// screen's Next button). It logs one
// line per level with its result and game time, and ends the run back at the menu once every level
// of the build is completed, or once it has played through to the build's last level (exit code 0),
// or when a level is lost or drags on (exit code 1).

#include <optional>
#include <set>
#include <string>

#include "app/autoplay/CandyPlayer.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/GlassPlayer.h"
#include "app/autoplay/RacePlayer.h"
#include "app/autoplay/StreetPlayer.h"
#include "levels/common/GameState.h"

namespace engine {
class Engine;
}

namespace autoplay {

// What the bot does on a won level's end screen: press Next (or Claim) after a look, or leave
// it up for whoever watches or shoots it.
enum class WonScreen { PressNext, Hold };

class AutoplayDriver {
public:
    AutoplayDriver(AutoplayStyle style, WonScreen wonScreen)
        : style_(style), wonScreen_(wonScreen) {}

    // Once a frame, before the engine's step.
    void Tick(engine::Engine& engine);
    std::optional<int> finishedWith() const { return finishedWith_; }

private:
    void Enter(engine::Engine& engine, int scene);
    void OnMenu(engine::Engine& engine);
    void OnStreet(engine::Engine& engine);
    template <class LevelPlayer>
    void OnLevel(engine::Engine& engine, GameState state, LevelPlayer& player);
    // Reports the level's end once, and taps Next on the completed screen.
    void OnLevelEnd(engine::Engine& engine, int level, const std::string& title, bool won);
    // False once the scene has dragged on past `patience` seconds: the bot has given up.
    bool StillPatient(engine::Engine& engine, int level, const std::string& title, double patience);
    // After a loss: true once the failed screen has been up a moment, or never came.
    bool SeenTheFailedScreen(engine::Engine& engine);
    void Report(engine::Engine& engine, int level, const std::string& title,
                const std::string& result);
    // True while the rate-us popup is up: the bot closes it once it has been up a moment.
    bool ClosingRatePopUp(engine::Engine& engine);
    // Taps a button once it has been up for a moment since `shownAt`; once per scene.
    bool TapOnce(engine::Engine& engine, const char* path, double shownAt);
    // A skipped video gives the reward screen's Claim back, to take the reward plainly.
    void WatchForClaimOfferedAgain(engine::Engine& engine);

    AutoplayStyle style_;
    WonScreen wonScreen_;
    Finger finger_;
    std::optional<StreetPlayer> street_;
    std::optional<GlassPlayer> glass_;
    std::optional<RacePlayer> race_;
    std::optional<CandyPlayer> candy_;
    int scene_ = -1;
    double sceneStart_ = 0.0;
    bool reported_ = false;
    double reportedAt_ = 0.0;
    bool tapped_ = false;
    bool closing_ = false;
    // Claim went still after the tap (a video is on its way).
    bool claimWaiting_ = false;
    bool closingRate_ = false;
    double ratePopUpSeenAt_ = 0.0;
    std::set<int> completed_;
    double playStart_ = 0.0;
    bool lost_ = false;
    std::optional<double> failedScreenAt_;
    std::optional<int> finishedWith_;
};

}  // namespace autoplay

#pragma once

// One run of the game, whatever shows it: the save store, the build settings, the engine with the
// game's types and first scene, and the stand-ins that play in a person's place (the consent
// tap, the autoplay bot). The headless and the desktop runners differ only in how they pace,
// draw and take input around Step().

#include <memory>
#include <optional>

#include "analytics/ServiceAnalyticsClients.h"
#include "app/CommandLine.h"
#include "app/ConsentAcceptor.h"
#include "app/WebServices.h"
#include "app/autoplay/AutoplayDriver.h"
#include "platform/engine/core/Engine.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/HouseAdNetwork.h"

class GameSession {
public:
    // Null when the options cannot start a run (settings that do not load, a first scene
    // outside the build list); the reason is logged.
    static std::unique_ptr<GameSession> Start(const GameOptions& options,
                                              engine::services::UrlOpener& urlOpener);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    // The house ads of this run, for the window to draw and close.
    engine::services::HouseAdNetwork& ads() { return *ads_; }
    // A full-screen ad covers the game: it takes the input and game time stands still.
    bool fullScreenAdShown() const;

    // One frame: ad time moves on and an ad nobody taps is resolved by policy, the stand-ins'
    // input, then the engine's step.
    void Step(double seconds);
    // Set once the bot has played its course or the game asked to quit; the run should end
    // with this exit code.
    std::optional<int> finishedWith() const;
    // Raises the quit callbacks and logs how long the run was.
    void Shutdown(std::int64_t frames);

private:
    GameSession(const GameOptions& options, std::unique_ptr<engine::services::KeyValueStore> prefs);
    void StartAds(std::uint32_t runSeed);
    void PauseForFullScreenAd(bool shown);

    GameOptions options_;
    std::unique_ptr<engine::services::KeyValueStore> prefs_;
    engine::services::BuildSettings settings_;
    // Before the engine, so that the engine, and the hub in it, goes first.
    std::unique_ptr<BrimoSDKSlim::ServiceAnalyticsClients> analytics_;
    // Ad time of a run stepped at a fixed frame time; null in real time.
    std::shared_ptr<engine::services::ManualAdClock> adClock_;
    // Outlives the engine, whose ad client destroys its ads as the scene goes.
    std::unique_ptr<engine::services::HouseAdNetwork> ads_;
    std::optional<engine::services::HeadlessAdPolicy> adPolicy_;
    // The time scale a full-screen ad paused, to give back when it ends.
    std::optional<float> pausedTimeScale_;
    // Outlives the engine, whose objects hold transfers and pictures of it.
    std::unique_ptr<WebServices> web_;
    std::unique_ptr<engine::Engine> engine_;
    ConsentAcceptor consent_;
    std::optional<autoplay::AutoplayDriver> autoplay_;
};

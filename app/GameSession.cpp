#include "app/GameSession.h"

#include <cstdio>
#include <random>

#include "app/AnalyticsSetup.h"
#include "app/GameTypes.h"
#include "app/HouseAdSettings.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/DataFolder.h"

namespace {

constexpr const char* kAppFolderName = "doorbell-dash";

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const GameOptions& options,
                                                engine::services::UrlOpener& urlOpener) {
    const std::filesystem::path dataFolder =
        options.dataFolder.empty() ? engine::services::DefaultDataFolder(kAppFolderName)
                                   : options.dataFolder;
    auto prefs = engine::services::KeyValueStore::Open(engine::services::PrefsFile(dataFolder));
    if (!prefs) {
        // Another launch owns the save: two copies writing one save would cost progress.
        engine::Log::Error("The game is already running; this copy does not start");
        return nullptr;
    }
    std::unique_ptr<GameSession> session(new GameSession(options, std::move(prefs)));
    if (!session->settings_.Load(options.assetsFolder / "settings.json", options.configFile)) {
        return nullptr;
    }

    session->web_ = std::make_unique<WebServices>(session->settings_, dataFolder);

    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    RegisterGameTypes();
    session->engine_ =
        std::make_unique<engine::Engine>(engine::EngineOptions{.assetsFolder = options.assetsFolder,
                                                               .prefs = session->prefs_.get(),
                                                               .settings = &session->settings_,
                                                               .urlOpener = &urlOpener,
                                                               .seed = seed});
    engine::Engine& engine = *session->engine_;
    session->analytics_ = ProvideAnalytics(
        engine, AnalyticsSettings(session->settings_, dataFolder, session->prefs_.get()));
    session->web_->ProvideTo(engine);
    engine::Log::Info("Random seed " + std::to_string(seed));
    if (options.scene >= engine.scenes().sceneCount()) {
        engine::Log::Error("--scene " + std::to_string(options.scene) +
                           " is not in the build list (" +
                           std::to_string(engine.scenes().sceneCount()) + " scenes in " +
                           options.assetsFolder.string() + ")");
        return nullptr;
    }
    session->StartAds(seed);
    engine.scenes().LoadSceneAsync(options.scene);
    // Read the first scene now, so the first frame already shows it instead of a black screen.
    engine.scenes().AdvancePendingLoad();
    return session;
}

// The frames of a headless or scripted run do not keep to the clock, so ad time moves with
// them and a run repeats; a player's window keeps real time. Fills and failures follow the run's
// seed unless the settings fix one: with one seed for every install, every player would meet the
// same no-fill at the same request.
void GameSession::StartAds(std::uint32_t runSeed) {
    const bool steppedRun = options_.headless || options_.frames.has_value();
    if (steppedRun) {
        adClock_ = std::make_shared<engine::services::ManualAdClock>();
    }
    ads_ = std::make_unique<engine::services::HouseAdNetwork>(HouseAdConfigFrom(settings_, runSeed),
                                                              adClock_);
    if (options_.adPolicy) {
        adPolicy_ = options_.adPolicy;
    } else if (options_.headless || options_.autoplay) {
        adPolicy_ = engine::services::HeadlessAdPolicy::Watch;
    }
    auto& services = engine_->System<engine::OutsideServices>();
    services.Provide<engine::services::AdNetwork>(ads_.get());
    services.AddPump("ads", [network = ads_.get()] { network->MainLoop().Drain(); });
}

GameSession::GameSession(const GameOptions& options,
                         std::unique_ptr<engine::services::KeyValueStore> prefs)
    : options_(options), prefs_(std::move(prefs)) {
    if (options.autoplay) {
        autoplay_.emplace(
            options.careless ? autoplay::AutoplayStyle::Careless : autoplay::AutoplayStyle::Careful,
            options.holdEndScreen ? autoplay::WonScreen::Hold : autoplay::WonScreen::PressNext);
    }
}

GameSession::~GameSession() = default;

bool GameSession::fullScreenAdShown() const {
    return ads_->Presented().has_value();
}

void GameSession::Step(double seconds) {
    if (adClock_) {
        adClock_->AdvanceSeconds(seconds);
        ads_->Settle();
    }
    // A closed ad's listeners hand their steps over before this frame's drain, not whenever the
    // network's thread gets to them.
    if (adPolicy_ && engine::services::ResolvePresentedAd(*ads_, *adPolicy_) && adClock_) {
        ads_->Settle();
    }
    const bool covered = fullScreenAdShown();
    PauseForFullScreenAd(covered && ads_->AppPausedDuringFullScreenAds());
    // Nobody reaches the game through an ad on screen. The bot agrees to the consent popup as a
    // player would.
    if (!covered && (options_.acceptConsent || autoplay_)) {
        consent_.Tick(*engine_);
    }
    if (!covered && autoplay_) {
        autoplay_->Tick(*engine_);
    }
    engine_->Step(seconds);
}

// Time scale 0 stops game time, routines and physics while frames, the ad's drawing and the
// main-loop queue go on; the application pause would mean the background (pause popups,
// app-open ads), which a full-screen ad is not.
void GameSession::PauseForFullScreenAd(bool shown) {
    engine::Time& time = engine_->time();
    if (shown && !pausedTimeScale_) {
        pausedTimeScale_ = time.timeScale();
        time.SetTimeScale(0.0F);
    } else if (!shown && pausedTimeScale_) {
        // Whoever changed the scale meanwhile keeps their change.
        if (time.timeScale() == 0.0F) {
            time.SetTimeScale(*pausedTimeScale_);
        }
        pausedTimeScale_.reset();
    }
}

std::optional<int> GameSession::finishedWith() const {
    if (autoplay_ && autoplay_->finishedWith()) {
        return autoplay_->finishedWith();
    }
    // The game itself asked to quit (Application::Quit): a normal end.
    if (engine_ && engine_->quitRequested()) {
        return 0;
    }
    return std::nullopt;
}

void GameSession::Shutdown(std::int64_t frames) {
    engine_->Shutdown();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                      Seconds(engine_->time().time()) + " s of game time");
}

#include "app/GameSession.h"

#include <cstdio>
#include <random>

#include "app/GameTypes.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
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
    session->web_->ProvideTo(engine);
    engine::Log::Info("Random seed " + std::to_string(seed));
    if (options.scene >= engine.scenes().sceneCount()) {
        engine::Log::Error("--scene " + std::to_string(options.scene) +
                           " is not in the build list (" +
                           std::to_string(engine.scenes().sceneCount()) + " scenes in " +
                           options.assetsFolder.string() + ")");
        return nullptr;
    }
    engine.scenes().LoadSceneAsync(options.scene);
    return session;
}

GameSession::GameSession(const GameOptions& options,
                         std::unique_ptr<engine::services::KeyValueStore> prefs)
    : options_(options), prefs_(std::move(prefs)) {
    if (options.autoplay) {
        autoplay_.emplace(options.careless ? autoplay::AutoplayStyle::Careless
                                           : autoplay::AutoplayStyle::Careful);
    }
}

GameSession::~GameSession() = default;

void GameSession::Step(double seconds) {
    // The bot agrees to the consent popup as a player would.
    if (options_.acceptConsent || autoplay_) {
        consent_.Tick(*engine_);
    }
    if (autoplay_) {
        autoplay_->Tick(*engine_);
    }
    engine_->Step(seconds);
}

std::optional<int> GameSession::finishedWith() const {
    return autoplay_ ? autoplay_->finishedWith() : std::nullopt;
}

void GameSession::Shutdown(std::int64_t frames) {
    engine_->Shutdown();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                      Seconds(engine_->time().time()) + " s of game time");
}

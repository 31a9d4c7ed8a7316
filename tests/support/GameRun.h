#pragma once

// The whole game on the real assets, as the headless runner starts it, for scenario tests: a
// real save file in a temp data folder (kept across Restart), the build's settings, web
// addresses recorded instead of opened, and a fixed frame time.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/ScreenTaps.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class GameRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameRun(std::filesystem::path assets = GAME_ASSETS_FOLDER)
        : assets_(std::move(assets)) {
        RegisterGameTypes();
        settings_.Load(assets_ / "settings.json");
        Start();
    }
    // `prepare` sees each new engine before its first frame (to provide outside services).
    explicit GameRun(std::function<void(engine::Engine&)> prepare)
        : assets_(GAME_ASSETS_FOLDER), prepare_(std::move(prepare)) {
        RegisterGameTypes();
        settings_.Load(assets_ / "settings.json");
        Start();
    }

    // Quits and starts again on the same save file, in scene 0.
    void Restart() {
        engine_.reset();
        prefs_.reset();
        Start();
    }

    engine::Engine& engine() { return *engine_; }
    const engine::services::RecordingUrlOpener& urls() const { return urls_; }
    int scene() const { return engine_->scenes().activeIndex(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(kFrame);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Steps until the scene is active, for at most `seconds`; false when it never came.
    bool WaitForScene(int index, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && scene() != index; ++i) {
            engine_->Step(kFrame);
        }
        return scene() == index;
    }

    // Steps a frame at a time until the condition holds, for at most `seconds`.
    bool WaitUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !condition(); ++i) {
            engine_->Step(kFrame);
        }
        return condition();
    }

    // An active object by name or path.
    engine::GameObject& Object(std::string_view nameOrPath) {
        engine::GameObject* found = engine_->Find(nameOrPath);
        if (found == nullptr) {
            throw std::runtime_error("no active object " + std::string(nameOrPath));
        }
        return *found;
    }

    // Whether an object is there and shown.
    bool Shown(std::string_view nameOrPath) {
        const engine::GameObject* found = engine_->Find(nameOrPath);
        return found != nullptr && found->activeInHierarchy();
    }

    // Presses and releases the pointer on a UI element; the click lands two frames later.
    void Tap(std::string_view nameOrPath) {
        if (!engine::TapOnScreen(*engine_, Object(nameOrPath))) {
            throw std::runtime_error("not on screen: " + std::string(nameOrPath));
        }
        Frames(2);
    }

private:
    void Start() {
        prefs_ = engine::services::KeyValueStore::Open(data_.path() / "prefs.sqlite");
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsFolder = assets_,
                                                                         .prefs = prefs_.get(),
                                                                         .settings = &settings_,
                                                                         .urlOpener = &urls_,
                                                                         .seed = 1});
        if (prepare_) {
            prepare_(*engine_);
        }
        engine_->scenes().LoadSceneAsync(0);
        Frames(2);
    }

    std::filesystem::path assets_;
    std::function<void(engine::Engine&)> prepare_;
    TempFolder data_;
    engine::services::BuildSettings settings_;
    engine::services::RecordingUrlOpener urls_;
    std::unique_ptr<engine::services::KeyValueStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support

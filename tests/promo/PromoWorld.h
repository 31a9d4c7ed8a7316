#pragma once

// An engine as the game runs one, with the real assets and the outside services the promotion
// uses: a real web client and picture decoder, the downloaded pictures, a data folder with its
// background file writer and a save file in a temporary folder (kept across Restart), and web
// addresses recorded. The build's settings come from assets/settings.json, with overrides; a
// scripted ad network, kept across restarts, writes down how often the ads are started. Steps real
// time along with the frames, since fetches take it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobController.h"
#include "app/GameTypes.h"
#include "app/WebServices.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/ui/ScreenTaps.h"
#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/web/DownloadedPictures.h"
#include "platform/services/web/WebClient.h"
#include "promo/ZORV_Ads.h"
#include "promo/ZORV_Settings.h"
#include "tests/ads/ScriptedAdNetwork.h"
#include "tests/support/TempFolder.h"

namespace promo_test {

inline engine::services::WebLimits QuickLimits() {
    engine::services::WebLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.totalTimeout = std::chrono::milliseconds(800);
    limits.maxTextBytes = 64 * 1024;
    return limits;
}

class PromoWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `assets` is where the engine finds the game's assets (a copy elsewhere, for example).
    explicit PromoWorld(std::map<std::string, std::string> settings = {},
                        engine::services::WebLimits limits = QuickLimits(),
                        std::filesystem::path assets = GAME_ASSETS_FOLDER)
        : overrides_(std::move(settings)), limits_(limits), assets_(std::move(assets)) {
        RegisterGameTypes();
        Start();
    }

    // Quits and starts again on the same data folder.
    void Restart() {
        engine_.reset();
        web_.reset();
        prefs_.reset();
        Start();
    }

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataFolder() const { return data_.path(); }
    std::filesystem::path cacheFile() const { return data_.path() / "ZORV_SettingsFile.zorv"; }
    engine::services::BackgroundFileWriter& files() {
        return *engine_->System<engine::OutsideServices>()
                    .Find<engine::services::BackgroundFileWriter>();
    }
    const engine::services::RecordingUrlOpener& urls() const { return urls_; }
    engine::services::DownloadedPictures& pictures() {
        return *engine_->System<engine::OutsideServices>()
                    .Find<engine::services::DownloadedPictures>();
    }
    // How often the game started the ad network, over every run of this world.
    long adInitializations() const {
        const std::vector<std::string> calls = adNetwork_.Calls();
        return std::count(calls.begin(), calls.end(), "Initialize");
    }

    // The remote-settings object as the first scene has it, with the ad facade beside it.
    ZORV_Ads& AddRemoteSettings() {
        engine::GameObject& ads = engine_->CreateGameObject("Ads Manager");
        auto& client = ads.AddComponent<GoogleAdMobController>();
        ads.AddComponent<AdsManager>().admobscript = &client;
        engine::GameObject& zorv = engine_->CreateGameObject("ZORV");
        auto& settings = zorv.AddComponent<ZORV_Kit::ZORV_Settings>();
        auto& bridge = zorv.AddComponent<ZORV_Ads>();
        bridge.ZORV_Settings_instance = &settings;
        return bridge;
    }

    // Whether the object at `path` is there and shown.
    bool Shown(const std::string& path) {
        const engine::GameObject* found = engine_->Find(path);
        return found != nullptr && found->activeInHierarchy();
    }
    // Taps the object at `path` as a finger would, then lets two frames pass.
    void Tap(const std::string& path) {
        engine::GameObject* found = engine_->Find(path);
        ASSERT_NE(found, nullptr) << path;
        ASSERT_TRUE(engine::TapOnScreen(*engine_, *found)) << path;
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Frames until the condition holds; false when the deadline (only against hangs) passed.
    bool RunUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }
    // Game seconds at the fixed frame time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

private:
    void Frame() {
        engine_->Step(kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    void Start() {
        settings_ = engine::services::BuildSettings();
        settings_.Load(std::filesystem::path(GAME_ASSETS_FOLDER) / "settings.json");
        for (const auto& [key, value] : overrides_) {
            settings_.Set(key, value);
        }
        prefs_ = engine::services::KeyValueStore::Open(data_.path() / "prefs.sqlite");
        web_ = std::make_unique<WebServices>(limits_, data_.path());
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsFolder = assets_,
                                                                         .prefs = prefs_.get(),
                                                                         .settings = &settings_,
                                                                         .urlOpener = &urls_,
                                                                         .seed = 1});
        auto& outside = engine_->System<engine::OutsideServices>();
        outside.Provide<engine::services::AdNetwork>(&adNetwork_);
        web_->ProvideTo(*engine_);
    }

    std::map<std::string, std::string> overrides_;
    engine::services::WebLimits limits_;
    std::filesystem::path assets_;
    ads_testing::ScriptedAdNetwork adNetwork_;
    testing_support::TempFolder data_;
    engine::services::BuildSettings settings_;
    engine::services::RecordingUrlOpener urls_;
    std::unique_ptr<engine::services::KeyValueStore> prefs_;
    std::unique_ptr<WebServices> web_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace promo_test

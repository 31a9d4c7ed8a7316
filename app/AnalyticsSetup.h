#pragma once

// The analytics clients of a run: their settings from the build's settings (the GameAnalytics
// secret also from the environment), provided to the engine for the analytics hub, with their
// frame work as a pump. Nothing is opened or sent until the hub, started by the player's consent,
// asks for the clients.

#include <filesystem>
#include <memory>

#include "analytics/ServiceAnalyticsClients.h"
#include "platform/engine/core/Engine.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/KeyValueStore.h"

// Replaces the configured GameAnalytics secret key when set and not empty.
inline constexpr const char* kGameAnalyticsSecretVariable = "DOORBELL_DASH_GAMEANALYTICS_SECRET";

BrimoSDKSlim::ServiceAnalyticsSettings AnalyticsSettings(
    const engine::services::BuildSettings& settings, const std::filesystem::path& dataFolder,
    engine::services::KeyValueStore* saves);

// The clients must outlive the engine's use of them: destroy the engine first.
std::unique_ptr<BrimoSDKSlim::ServiceAnalyticsClients> ProvideAnalytics(
    engine::Engine& engine, BrimoSDKSlim::ServiceAnalyticsSettings settings);

/*
 * Derives the three download addresses of a settings asset from one base address as the asset is
 * constructed, then hands them and the game's name to the field visitor, after what the base class
 * visits.
 */
#include "promo/ZORV_Settings_Data.h"

#include <optional>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/scene/Resources.h"
#include "platform/services/web/WebAddress.h"

namespace ZORV_Kit {
namespace {

constexpr std::string_view kAssetsPrefix = "file:";

}  // namespace

std::string ServerBaseAddress(std::string_view setting) {
    if (!setting.starts_with(kAssetsPrefix) || setting.starts_with("file:/")) {
        return std::string(setting);
    }
    engine::Engine* engine = engine::Engine::Current();
    const std::optional<std::filesystem::path> folder =
        engine != nullptr ? engine->resources().AssetFile(setting.substr(kAssetsPrefix.size()))
                          : std::nullopt;
    // An address the web client refuses, so the chain fails with a reason.
    return folder ? engine::services::FileAddress(
                        std::filesystem::absolute(*folder).lexically_normal())
                  : std::string(setting);
}

ZORV_Settings_Data::ZORV_Settings_Data() {
    // The base is expected without a trailing slash, because each path appended below begins with
    // one.
    const std::string base = ServerBaseAddress(engine::Application::Setting("promo.serverBaseUrl"));
    urlRemoteSettings = base + "/wp-content/appsremotesettings/";
    urlCreativesGroups = base + "/wp-content/creatives/";
    urlllApps = base + "/wp-content/AppsList.txt";
}

void ZORV_Settings_Data::Fields(engine::FieldVisitor& v) {
    Asset::Fields(v);
    v.Field("gameName", gameName);
    v.Field("urlRemoteSettings", urlRemoteSettings);
    v.Field("urlCreativesGroups", urlCreativesGroups);
    v.Field("urlllApps", urlllApps);
}

}  // namespace ZORV_Kit

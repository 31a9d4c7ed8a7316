/*
 * Turns the "web.*" settings into limits, builds the client and the decoder with them, and hands
 * these and the storage services to the engine. The public constructor that takes settings
 * delegates to the one that takes limits, so both workers get their bounds from the same
 * WebLimits. After ProvideTo the engine holds pointers into this object, which must therefore stay
 * at its address as well as stay alive.
 */
#include "app/WebServices.h"

#include <optional>
#include <string>

#include "app/ParseNumber.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"

namespace {

// The setting as a positive whole number, or `fallback` (with a log line when it is not one).
template <class Number>
Number PositiveSetting(const engine::services::BuildSettings& settings, const char* key,
                       Number fallback) {
    if (!settings.Has(key)) {
        return fallback;
    }
    const std::optional<Number> value = ParseNumber<Number>(settings.GetString(key));
    // Zero parses but is refused here; for an unsigned Number, negative text has already failed to
    // parse.
    if (!value || *value <= 0) {
        engine::Log::Warning(std::string("The setting ") + key +
                             " is not a positive whole number; the default stays");
        return fallback;
    }
    return *value;
}

}  // namespace

engine::services::WebLimits WebServices::LimitsFrom(
    const engine::services::BuildSettings& settings) {
    engine::services::WebLimits limits;
    // The fallback's count() fixes the type that is parsed, and the setting is read as whole
    // milliseconds: "1500" gives 1.5 seconds, "1.5" is refused.
    limits.connectTimeout = std::chrono::milliseconds(
        PositiveSetting(settings, "web.connectTimeoutMs", limits.connectTimeout.count()));
    limits.totalTimeout = std::chrono::milliseconds(
        PositiveSetting(settings, "web.totalTimeoutMs", limits.totalTimeout.count()));
    limits.maxTextBytes = PositiveSetting(settings, "web.maxTextBytes", limits.maxTextBytes);
    limits.maxImageBytes = PositiveSetting(settings, "web.maxImageBytes", limits.maxImageBytes);
    return limits;
}

engine::services::ImageLimits WebServices::PictureLimits(const engine::services::WebLimits& web) {
    engine::services::ImageLimits limits;
    limits.maxSide = 1024;
    // 1 << 20 is 1,048,576, exactly 1024 x 1024, so a square picture at the full side length still
    // fits.
    limits.maxPixels = std::uint64_t{1} << 20;
    // The same bound as the download's, so a picture the client may fetch is not refused by the
    // decoder for its file size.
    limits.maxFileBytes = web.maxImageBytes;
    return limits;
}

WebServices::WebServices(const engine::services::BuildSettings& settings,
                         std::filesystem::path dataFolder)
    // The settings are read once, so a bad one is logged once.
    : WebServices(LimitsFrom(settings), std::move(dataFolder)) {
}

WebServices::WebServices(const engine::services::WebLimits& limits,
                         std::filesystem::path dataFolder)
    : storage_{std::move(dataFolder)}, client_(limits), decoder_(PictureLimits(limits)) {
}

void WebServices::ProvideTo(engine::Engine& engine) {
    auto& services = engine.System<engine::OutsideServices>();
    services.Provide(&storage_);
    services.Provide(&files_);
    services.Provide(&pictures_);
    services.Provide(&client_);
    services.Provide(&decoder_);
    // Both pumps capture this object by its raw address and do not keep it alive.
    services.AddPump("web client", [this] { client_.Pump(); });
    services.AddPump("picture decoder", [this] { decoder_.Poll(); });
}

#pragma once

// The run's web client, picture decoder, downloaded pictures, data folder and background file
// writer, provided to game code as outside services. The client and the decoder get their frame
// work as pumps. Their limits come from the build's settings ("web.*"); a setting that is missing
// or not a positive number keeps the client's own default. Must outlive the engine it is provided
// to.

#include <filesystem>
#include <memory>

#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/DataFolder.h"
#include "platform/services/web/DownloadedPictures.h"
#include "platform/services/web/ImageDecodeWorker.h"
#include "platform/services/web/WebClient.h"

namespace engine {
class Engine;
}

class WebServices {
public:
    WebServices(const engine::services::BuildSettings& settings, std::filesystem::path dataFolder);
    // With limits already read from the settings, or chosen by a test.
    WebServices(const engine::services::WebLimits& limits, std::filesystem::path dataFolder);

    void ProvideTo(engine::Engine& engine);

    static engine::services::WebLimits LimitsFrom(const engine::services::BuildSettings& settings);
    // Promotion pictures are icons: nothing larger than a UI picture is decoded.
    static engine::services::ImageLimits PictureLimits(const engine::services::WebLimits& web);

private:
    engine::services::PrivateStorage storage_;
    // Its destruction finishes the writes given to it, so quitting the game loses none.
    engine::services::BackgroundFileWriter files_;
    engine::services::DownloadedPictures pictures_;
    engine::services::WebClient client_;
    engine::services::ImageDecodeWorker decoder_;
};

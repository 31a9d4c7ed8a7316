#pragma once

// The packaged settings asset "ZORV_Settings": this game's name as the maker's lists spell it
// and where the three texts are fetched. The addresses default to the server's base address
// (the build setting "promo.serverBaseUrl") followed by the server's fixed paths. A base of the
// form "file:<folder>" names a folder of the assets, so a fresh install reads the copy that
// ships with the game.

#include <string>
#include <string_view>

#include "platform/engine/core/Asset.h"

namespace ZORV_Kit {

class ZORV_Settings_Data : public engine::Asset {
public:
    static constexpr std::string_view kAssetName = "ZORV_Settings";

    std::string gameName;
    std::string urlRemoteSettings;
    std::string urlCreativesGroups;
    std::string urlllApps;

    ZORV_Settings_Data();
    void Fields(engine::FieldVisitor& v) override;
};

// The base address as the web client fetches it: "file:<folder>" becomes the file address of
// that folder of the assets; any other value stays as it is.
std::string ServerBaseAddress(std::string_view setting);

}  // namespace ZORV_Kit

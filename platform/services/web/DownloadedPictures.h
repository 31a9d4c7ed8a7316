#pragma once

// Downloaded pictures that UI images show, by name: game code publishes a decoded picture and
// sets the name as an image's sprite; the window uploads it as a texture the first time it draws
// it and lets the texture go once the name is withdrawn. Names carry their own prefix, so they
// never meet the sprites of the assets folder. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/web/ImageDecoder.h"

namespace engine::services {

class DownloadedPictures {
public:
    static constexpr std::string_view kPrefix = "downloaded/";

    static bool IsDownloadedName(std::string_view sprite) { return sprite.starts_with(kPrefix); }

    // A new name on every call, so a window never shows an older picture under it.
    std::string Publish(std::shared_ptr<const DecodedImage> picture);
    void Withdraw(std::string_view name);

    // Null for a name never published or withdrawn.
    const DecodedImage* Find(std::string_view name) const;
    std::size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, std::shared_ptr<const DecodedImage>, std::less<>> pictures_;
    std::uint64_t nextNumber_ = 1;
};

}  // namespace engine::services

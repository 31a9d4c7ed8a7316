#pragma once

// Puts one of the game's real sounds into a test's assets folder: the WAV file, and a clip asset
// for it under the name the test's scene refers to.

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace testing_support {

inline void AddGameSound(const TempFolder& assets, const std::string& sound,
                         const std::string& clipAsset) {
    const std::filesystem::path file = "sounds/" + sound + ".wav";
    std::filesystem::create_directories(assets.path() / "sounds");
    std::filesystem::copy_file(std::filesystem::path(GAME_ASSETS_FOLDER) / file,
                               assets.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
    assets.Write("resources/" + clipAsset + ".json",
                 R"({"asset": "AudioClip", "fields": {"file": ")" + file.string() + R"("}})");
}

}  // namespace testing_support

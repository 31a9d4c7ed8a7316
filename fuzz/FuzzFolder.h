#pragma once

// A folder for one fuzz process's files, made on first use and kept for the process's life
// (libFuzzer ends the process without running destructors).

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "game-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                       std::string_view bytes) {
    const std::filesystem::path file = FuzzFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace fuzz

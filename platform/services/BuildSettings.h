#pragma once

// Settings of the build: web addresses, server addresses, keys and service behaviour. The
// defaults ship with the assets (settings.json); a second file (the game's --config) may replace
// any of them. Both files are flat JSON objects of strings. Values are never logged, as some
// are secrets; problems name the key only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine::services {

class BuildSettings {
public:
    BuildSettings() = default;

    // Reads the defaults, then the overrides when a file is named. False (with log lines) when a
    // named file cannot be used; what could be read stays.
    bool Load(const std::filesystem::path& defaultsFile,
              const std::filesystem::path& overridesFile = {});

    // Empty (and one log line per key) when the build has no such setting.
    const std::string& GetString(std::string_view key) const;
    bool Has(std::string_view key) const { return values_.contains(key); }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

private:
    bool ReadFile(const std::filesystem::path& file, bool overriding);

    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::services

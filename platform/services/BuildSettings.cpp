#include "platform/services/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/log/Log.h"

namespace engine::services {

bool BuildSettings::Load(const std::filesystem::path& defaultsFile,
                         const std::filesystem::path& overridesFile) {
    bool ok = ReadFile(defaultsFile, false);
    if (!overridesFile.empty()) {
        ok = ReadFile(overridesFile, true) && ok;
    }
    return ok;
}

bool BuildSettings::ReadFile(const std::filesystem::path& file, bool overriding) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the settings file " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error(file.string() + ": not valid JSON: " + error.what());
        return false;
    }
    if (!root.is_object()) {
        Log::Error(file.string() + ": expected an object of settings");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            Log::Error(file.string() + ": setting " + key + " must be a string");
            ok = false;
            continue;
        }
        if (overriding && !values_.contains(key)) {
            Log::Warning(file.string() + ": " + key + " is not a setting of this build");
        }
        values_[key] = value.get<std::string>();
    }
    return ok;
}

const std::string& BuildSettings::GetString(std::string_view key) const {
    static const std::string kEmpty;
    if (auto it = values_.find(key); it != values_.end()) {
        return it->second;
    }
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(key).second) {
        Log::Error("The build has no setting " + std::string(key));
    }
    return kEmpty;
}

}  // namespace engine::services

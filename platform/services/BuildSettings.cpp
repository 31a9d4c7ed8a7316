/*
 * Merges JSON settings files into one map and looks values up by key. The defaults must be read
 * before the overrides, because a later value replaces an earlier one and an override is checked
 * against the keys already known. A bad file or entry is logged and makes the result false, while
 * the good entries stay.
 */
#include "platform/services/BuildSettings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/log/Log.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/JsonText.h"

namespace engine::services {
namespace {

// A flat object of addresses and keys; far smaller than this.
constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

}  // namespace

bool BuildSettings::Load(const std::filesystem::path& defaultsFile,
                         const std::filesystem::path& overridesFile) {
    bool ok = ReadFile(defaultsFile, false);
    if (!overridesFile.empty()) {
        // The read stands before ok, so the overrides are read even when the defaults failed.
        ok = ReadFile(overridesFile, true) && ok;
    }
    return ok;
}

bool BuildSettings::ReadFile(const std::filesystem::path& file, bool overriding) {
    std::string error;
    const std::optional<std::string> text = ReadBoundedFile(file, kMaxSettingsFileBytes, error);
    if (!text) {
        Log::Error("Cannot read the settings file " + file.string() + ": " + error);
        return false;
    }
    const std::optional<nlohmann::json> parsed = ParseJsonText(*text, error);
    if (!parsed) {
        Log::Error(file.string() + ": " + error);
        return false;
    }
    const nlohmann::json& root = *parsed;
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
        // Only a warning: the value is still stored and the result stays true.
        if (overriding && !values_.contains(key)) {
            Log::Warning(file.string() + ": " + key + " is not a setting of this build");
        }
        values_[key] = value.get<std::string>();
    }
    return ok;
}

const std::string& BuildSettings::GetString(std::string_view key) const {
    // Static, so the reference returned for a missing key outlives the call.
    static const std::string kEmpty;
    if (auto it = values_.find(key); it != values_.end()) {
        return it->second;
    }
    static std::set<std::string, std::less<>> reported;
    // The insertion succeeds only the first time, which gives one log line per key. The set is
    // shared by all BuildSettings objects.
    if (reported.emplace(key).second) {
        Log::Error("The build has no setting " + std::string(key));
    }
    return kEmpty;
}

}  // namespace engine::services

#pragma once

// Resources: templates and data assets stored as JSON files under the assets' resources/
// folder, loaded by name ("Loading", "Props/House"). A file holding {"asset": "TypeName",
// "fields": {...}} is a data asset; any other is an object template. Both are loaded once and
// kept for the engine's life.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Asset.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/scene/Template.h"

namespace engine {

// Names come from data: true when one stays inside its folder (no "..", not absolute).
bool IsSafeName(std::string_view name);

class Resources {
public:
    explicit Resources(std::filesystem::path assetsFolder);
    ~Resources();

    // Null (with a log line) when there is no such template.
    std::shared_ptr<const Template> LoadTemplate(std::string_view name);

    // Null (with a log line) when there is no such asset or it is of another type.
    Asset* LoadAsset(std::string_view name, const TypeInfo& type);
    template <class T>
    T* LoadAsset(std::string_view name) {
        return static_cast<T*>(LoadAsset(name, TypeOf<T>()));
    }

    // The assets of the type loaded so far, in name order.
    std::vector<Asset*> LoadedAssets(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> LoadedAssets() const {
        return Typed<T>(LoadedAssets(TypeOf<T>()));
    }

    // Every asset of the type under a folder of resources/ ("" for all), in name order.
    std::vector<Asset*> LoadAllAssets(std::string_view folder, const TypeInfo& type);
    template <class T>
    std::vector<T*> LoadAllAssets(std::string_view folder = {}) {
        return Typed<T>(LoadAllAssets(folder, TypeOf<T>()));
    }

    // Holds build.json, scenes/ and resources/; empty for an engine without assets.
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }
    std::filesystem::path FileOf(std::string_view name) const;
    // A data file named relative to the assets folder (a sound, a picture); null (with a log
    // line) when the name would leave the folder or there is no assets folder.
    std::optional<std::filesystem::path> AssetFile(std::string_view relative) const;

private:
    template <class T>
    static std::vector<T*> Typed(const std::vector<Asset*>& assets) {
        std::vector<T*> typed;
        for (Asset* asset : assets) {
            typed.push_back(static_cast<T*>(asset));
        }
        return typed;
    }
    Asset* CachedOrLoaded(std::string_view name);
    Asset* CreateAsset(const std::string& name, const std::filesystem::path& file,
                       const nlohmann::json& root);

    std::filesystem::path assetsFolder_;
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
};

}  // namespace engine

/*
 * Turns a resource name into a JSON file path, reads the file and keeps the result in one of two
 * maps, one for templates and one for assets. A load by name looks in its map first and reads the
 * disk on a miss; only successes are stored, so a name that failed is tried and logged again on
 * the next call. Assets are created through the type registry and filled from their fields, which
 * may load further assets the same way. Callers get plain asset pointers while the map keeps
 * ownership.
 */
#include "platform/engine/scene/Resources.h"

#include <algorithm>

#include "platform/engine/log/Log.h"
#include "platform/engine/scene/JsonFieldReader.h"
#include "platform/engine/scene/JsonFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The error_code overload does not throw for a path that cannot be examined; such a path counts as
// no file.
bool IsRegularFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool IsAssetFile(const json& root) {
    return root.is_object() && root.contains("asset");
}

// The parsed resource file, or nullopt (with a log line) for a bad name or a missing file.
std::optional<json> ReadResource(const fs::path& folder, std::string_view name,
                                 const fs::path& file) {
    if (!IsSafeName(name)) {
        Log::Error("Resource name \"" + std::string(name) + "\" is not allowed");
        return std::nullopt;
    }
    // With no assets folder the path would be relative, and a file in the working directory could
    // be picked up instead.
    if (folder.empty() || !IsRegularFile(file)) {
        Log::Error("Resource not found: " + std::string(name));
        return std::nullopt;
    }
    return ReadJsonFile(file);
}

}  // namespace

bool IsSafeName(std::string_view name) {
    // A leading slash matters because joining an absolute path onto a folder with / discards the
    // folder. A backslash separates folders on Windows only, so it is refused everywhere to keep
    // names alike on all platforms.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    const fs::path path(name);
    // Compares whole path parts, so "a/../b" is refused while "a..b" is accepted.
    return std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

// folder_ is computed from the member, since the parameter has been moved from by then; this
// relies on assetsFolder_ being declared before folder_. An empty assets folder leaves folder_
// empty too, which the loaders test for.
Resources::Resources(fs::path assetsFolder)
    : assetsFolder_(std::move(assetsFolder)),
      folder_(assetsFolder_.empty() ? fs::path{} : assetsFolder_ / "resources") {
}

Resources::~Resources() = default;

fs::path Resources::FileOf(std::string_view name) const {
    // The extension is appended to the text, not set on a path, so "Wall.v2" becomes
    // "Wall.v2.json" and keeps its own dot.
    return folder_ / (std::string(name) + ".json");
}

std::optional<fs::path> Resources::AssetFile(std::string_view relative) const {
    if (!IsSafeName(relative)) {
        Log::Error("File name \"" + std::string(relative) + "\" is not allowed");
        return std::nullopt;
    }
    if (assetsFolder_.empty()) {
        Log::Error("File " + std::string(relative) + ": the engine has no assets folder");
        return std::nullopt;
    }
    // Whether the file exists is not checked here; the caller gets a path, not a promise that it
    // can be opened.
    return assetsFolder_ / fs::path(relative);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second;
    }
    const fs::path file = FileOf(name);
    auto root = ReadResource(folder_, name, file);
    if (!root) {
        return nullptr;
    }
    // Templates and assets share one folder, so a data asset asked for as a template is caught
    // here by its "asset" key.
    if (!root->is_object() || IsAssetFile(*root)) {
        Log::Error(file.string() + ": not an object template");
        return nullptr;
    }
    auto loaded = std::make_shared<const Template>(std::string(name), file.string(), *root);
    templates_.emplace(std::string(name), loaded);
    return loaded;
}

Asset* Resources::LoadAsset(std::string_view name, const TypeInfo& type) {
    Asset* asset = CachedOrLoaded(name);
    // The asset stays in the map even when its type does not fit, so a later call with the right
    // type gets it without reading the file again.
    if (asset != nullptr && !type.IsInstance(*asset)) {
        Log::Error("Resource " + std::string(name) + " is a " + TypeNameOf(*asset) + ", not a " +
                   type.name);
        return nullptr;
    }
    return asset;
}

Asset* Resources::CachedOrLoaded(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) {
        return it->second.get();
    }
    const fs::path file = FileOf(name);
    auto root = ReadResource(folder_, name, file);
    if (!root) {
        return nullptr;
    }
    return CreateAsset(std::string(name), file, *root);
}

Asset* Resources::CreateAsset(const std::string& name, const fs::path& file, const json& root) {
    if (!IsAssetFile(root) || !root["asset"].is_string()) {
        Log::Error(file.string() + ": not a data asset (no \"asset\" type name)");
        return nullptr;
    }
    const std::string typeName = root["asset"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A registered type that is not an asset, such as a component, has no createAsset and ends
    // here as well.
    if (type == nullptr || type->createAsset == nullptr) {
        Log::Error(file.string() + ": unknown asset type " + typeName);
        return nullptr;
    }
    std::unique_ptr<Asset> asset = type->createAsset();
    asset->SetName(name);
    if (auto fields = root.find("fields"); fields != root.end()) {
        JsonFieldReader reader(
            *fields, {file.string(), name, typeName},
            [this](const json& ref, std::string& problem) -> Object* {
                if (ref.is_object() && ref.contains("asset") && ref["asset"].is_string()) {
                    // Any asset type is accepted at this point. When the load fails, problem stays
                    // empty because LoadAsset has logged the reason already.
                    return LoadAsset(ref["asset"].get<std::string>(), TypeOf<Asset>());
                }
                problem = "an asset can only refer to other assets";
                return nullptr;
            });
        asset->Fields(reader);
        reader.ReportUnknownKeys();
    }
    Asset* created = asset.get();
    assets_.emplace(name, std::move(asset));
    return created;
}

std::vector<Asset*> Resources::LoadedAssets(const TypeInfo& type) const {
    std::vector<Asset*> found;
    // The map is sorted by its key, which gives the name order without a separate sort.
    for (const auto& [name, asset] : assets_) {
        if (type.IsInstance(*asset)) {
            found.push_back(asset.get());
        }
    }
    return found;
}

std::vector<Asset*> Resources::LoadAllAssets(std::string_view folder, const TypeInfo& type) {
    std::vector<Asset*> found;
    if (folder_.empty() || (!folder.empty() && !IsSafeName(folder))) {
        return found;
    }
    const fs::path root = folder.empty() ? folder_ : folder_ / fs::path(folder);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return found;
    }
    std::vector<std::string> names;
    // Errors go to the error_code instead of being thrown. If the walk breaks off, the names
    // gathered up to then are still loaded after the log line below.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".json") {
            continue;
        }
        // Taken relative to folder_, not to the folder being searched, so the names equal the
        // map's keys: listing "Props" yields "Props/House", not "House". generic_string keeps
        // forward slashes on Windows.
        fs::path relative = fs::relative(it->path(), folder_, entryError);
        if (!entryError) {
            relative.replace_extension();
            names.push_back(relative.generic_string());
        }
    }
    if (error) {
        Log::Error("Cannot list the resources under " + root.string() + ": " + error.message());
    }
    // Directory order is unspecified; sorting makes both the load order and the result repeatable.
    std::ranges::sort(names);
    for (const std::string& name : names) {
        Asset* asset = nullptr;
        // Looked up again for each name, because creating an earlier asset may have loaded this
        // one through a reference. Templates in the folder are passed over silently, and assets of
        // other types are created and cached but not returned.
        if (auto it = assets_.find(name); it != assets_.end()) {
            asset = it->second.get();
        } else if (auto parsed = ReadJsonFile(FileOf(name)); parsed && IsAssetFile(*parsed)) {
            asset = CreateAsset(name, FileOf(name), *parsed);
        }
        if (asset != nullptr && type.IsInstance(*asset)) {
            found.push_back(asset);
        }
    }
    return found;
}

}  // namespace engine

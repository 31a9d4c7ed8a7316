#pragma once

// The maker's static toolbox, shared by the maker's games: event names, flags and enumerations,
// quitting, mesh colours, resources, muting all sound, store links, types and members by name,
// files under the project's data folder, UI coordinates, clean-up of collections, and the tools
// that edit the project's Android manifest while a build is prepared.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/EnumInfo.h"
#include "platform/engine/core/Members.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/TypeInfo.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Mesh;
}  // namespace engine

namespace BrimoSDKSlim {

class ResourcesObject;

namespace utils_detail {

template <class T>
concept Handle = requires(const T& handle) {
    handle.id();
    handle.get();
};

// Null as a plain test sees it: an unset handle or pointer. A handle whose object was
// destroyed is not null here.
template <class T>
bool IsPlainNull(const T& value) {
    if constexpr (Handle<T>) {
        return !value.id();
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else {
        return false;
    }
}

// Null as the engine sees it: a destroyed scene object counts as null too.
template <class T>
bool EqualsNull(const T& value) {
    if constexpr (Handle<T>) {
        return value.get() == nullptr;
    } else {
        return IsPlainNull(value);
    }
}

}  // namespace utils_detail

class Utils {
public:
    static inline int CopiedFiles = 0;
    static inline int CopiedFolders = 0;

    // Names an event after the function that reports it; the name stands as given.
    static std::string GetFuncName(std::string i_Name) { return i_Name; }

    static void ToggleBool(bool& i_Value) { i_Value = !i_Value; }

    // The number of named members of a registered enumeration; 0 (logged) for one that is not.
    template <class E>
    static int GetEnumLength();

    // Ends the run after this frame, through the game's usual shutdown.
    static void QuitApplication();
    static void SetVertexColor(engine::Color i_Color, engine::Mesh& i_Mesh);
    // The authoring editor's console has no counterpart in the game: nothing to clear.
    static void ClearConsole() {}
    // A new copy of the resource placed in the scene; null (logged) when there is none.
    static engine::GameObject* InstantiateResourcesObject(const ResourcesObject& i_Object);

    static void MuteAllAudioSources();
    static void UnMuteAllAudioSources();

    // The App Store id is taken for the iOS build and not used here.
    static void OpenUrlStore(std::string_view i_GooglePlayId, std::string_view i_AppStoreId);
    static void OpenCrossPromoUrlStore(std::string_view i_GooglePlayId,
                                       std::string_view i_AppStoreId);
    static std::string GetUrlStore(std::string_view i_GooglePlayId, std::string_view i_AppStoreId);

    // The first name, in order, that the type registry knows; null for no names.
    static const engine::TypeInfo* GetTypeByString(std::span<const std::string> i_TypeNames);
    static bool TypeExists(std::span<const std::string> i_TypeNames);
    static const engine::TypeInfo* GetTypeByName(std::string_view i_TypeName);
    // A registered static property or static field of the type, or a registered method called
    // on the type's static "afInstance".
    static std::optional<engine::MemberValue> GetFieldValue(std::string_view i_TypeName,
                                                            std::string_view i_FieldName);

    static void CopyFile(const std::filesystem::path& sourceFile,
                         const std::filesystem::path& destFile, bool i_Overwrite);
    static void CopyFolder(const std::filesystem::path& sourceFolder,
                           const std::filesystem::path& destFolder, bool i_Debug, bool i_Overwrite);
    // Deletes a file or folder below the project's data folder; a path that would leave it is
    // refused.
    static bool RemoveFileOrDirectoryRelativePath(std::string_view i_Path);
    // The project's data folder: the running engine's assets folder (empty without one).
    static std::filesystem::path DataFolder();

    static engine::Vector3 WorldToUISpace(engine::Canvas& parentCanvas, engine::Vector3 worldPos);
    static engine::Vector3 ScreenToUISpace(engine::Canvas& parentCanvas,
                                           engine::Vector2 i_ScreenPos);

    // Removes the entries that are plainly null, from the last to the first.
    template <class T>
    static void ClearNullInList(std::vector<T>& list);
    // Removes the keys whose value is null, a destroyed scene object included.
    template <class Dictionary>
    static void ClearNullInDic(Dictionary* dictionary);
    template <class T>
    static void InitAndClearDic(std::optional<std::map<int, T>>& dictionary);

    // The manifest of the project: the data folder's Plugins/Android/AndroidManifest.xml.
    static std::filesystem::path AndroidManifestPath();
    static std::string FetchAndroidManifestData(std::string_view i_NodeName,
                                                std::string_view i_AttributeName);
    static void SaveAndroidManifestData(std::string_view i_Value, std::string_view i_NodeName,
                                        std::string_view i_AttributeName);
    static bool IsAttributionExists(std::string_view i_NodeName);
    static std::string GetAndroidManifestPackageName();
    static void AddManifestNode(std::string_view i_AttributeName,
                                std::string_view i_AttributeValue);
    static void AddManifestAttributeNew(std::string_view i_AttributeName,
                                        std::string_view i_AttributeValue);
    static void RemoveManifestAttributeNew(std::string_view i_AttributeName);
    static void RemoveManifestAttribute(std::string_view i_AttributeName);
    static void UpdateAndroidManifestPackageName(std::string_view i_PackageName);

private:
    static void OpenStore(std::string_view i_GooglePlayId, std::string_view i_Category,
                          std::string_view i_EmptyIdError);

    // The sources the last MuteAllAudioSources muted; none before the first.
    static inline std::optional<std::vector<engine::Ref<engine::AudioSource>>> m_AudioSources;
};

template <class E>
int Utils::GetEnumLength() {
    const engine::EnumInfo* info = engine::EnumOf<E>();
    if (info == nullptr) {
        engine::Log::Error("Utils-GetEnumLength: " + engine::ReadableTypeName(typeid(E)) +
                           " is not a registered enumeration");
        return 0;
    }
    return static_cast<int>(info->members.size());
}

template <class T>
void Utils::ClearNullInList(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (utils_detail::IsPlainNull(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

template <class Dictionary>
void Utils::ClearNullInDic(Dictionary* dictionary) {
    if (dictionary == nullptr || dictionary->empty()) {
        return;
    }
    std::vector<typename Dictionary::key_type> nullKeys;
    for (const auto& [key, value] : *dictionary) {
        if (utils_detail::EqualsNull(value)) {
            nullKeys.push_back(key);
        }
    }
    for (const auto& key : nullKeys) {
        dictionary->erase(key);
    }
}

template <class T>
void Utils::InitAndClearDic(std::optional<std::map<int, T>>& dictionary) {
    if (!dictionary) {
        dictionary.emplace();
    }
    dictionary->clear();
}

}  // namespace BrimoSDKSlim

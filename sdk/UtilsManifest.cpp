/*
 * Offers the project's Android manifest through static calls that each forward to an
 * AndroidManifest made for that one call. No manifest object is kept here between calls, so the
 * path is worked out anew each time. Where the manifest gives no answer, the readers return an
 * empty string or false.
 */
#include "sdk/AndroidManifest.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

// The constant keeps the authoring tool's spelling; the data folder stands for its "Assets".
constexpr std::string_view k_AndroidManifestPath = "Assets/Plugins/Android/AndroidManifest.xml";

// Depends on DataFolder through the path, so the result follows whichever engine is current.
AndroidManifest ProjectManifest() {
    return AndroidManifest(Utils::AndroidManifestPath());
}

}  // namespace

std::filesystem::path Utils::AndroidManifestPath() {
    constexpr std::string_view k_Assets = "Assets";
    // Cuts the six characters of "Assets" and keeps the slash after them, which serves as the
    // separator: a data folder /d gives /d/Plugins/Android/AndroidManifest.xml.
    return DataFolder().string() + std::string(k_AndroidManifestPath.substr(k_Assets.size()));
}

// An empty result can mean an empty value or none at all. The attribute name is accepted but has
// no effect on the lookup.
std::string Utils::FetchAndroidManifestData(std::string_view i_NodeName,
                                            std::string_view /*i_AttributeName*/) {
    return ProjectManifest().FetchAndroidManifestData(i_NodeName).value_or("");
}

void Utils::SaveAndroidManifestData(std::string_view i_Value, std::string_view i_NodeName,
                                    std::string_view /*i_AttributeName*/) {
    ProjectManifest().SaveAndroidManifestData(i_Value, i_NodeName);
}

bool Utils::IsAttributionExists(std::string_view i_NodeName) {
    // False covers both a definite no and no answer from the manifest.
    return ProjectManifest().IsAttributionExists(i_NodeName).value_or(false);
}

std::string Utils::GetAndroidManifestPackageName() {
    return ProjectManifest().GetAndroidManifestPackageName().value_or("");
}

void Utils::AddManifestNode(std::string_view i_AttributeName, std::string_view i_AttributeValue) {
    ProjectManifest().AddManifestNode(i_AttributeName, i_AttributeValue);
}

void Utils::AddManifestAttributeNew(std::string_view i_AttributeName,
                                    std::string_view i_AttributeValue) {
    ProjectManifest().AddManifestAttributeNew(i_AttributeName, i_AttributeValue);
}

void Utils::RemoveManifestAttributeNew(std::string_view i_AttributeName) {
    ProjectManifest().RemoveManifestAttributeNew(i_AttributeName);
}

void Utils::RemoveManifestAttribute(std::string_view i_AttributeName) {
    ProjectManifest().RemoveManifestAttribute(i_AttributeName);
}

void Utils::UpdateAndroidManifestPackageName(std::string_view i_PackageName) {
    ProjectManifest().UpdateAndroidManifestPackageName(i_PackageName);
}

}  // namespace BrimoSDKSlim

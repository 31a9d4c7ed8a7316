#pragma once

// The tools that edit a project's Android manifest while a build is prepared. Each tool loads
// the whole file, works on it as XML in which the prefix "android" stands for the Android
// resource namespace (whatever prefix the file itself binds to it), and writes the whole file
// back only when it changed something; an untouched file keeps every byte. Messages go to the
// error log, as the authoring tools have them.
//
// A missing or malformed file, a node test that is no valid XPath expression and a name that
// cannot be an XML attribute are each one clear error, and nothing is written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace BrimoSDKSlim {

enum class ManifestEdit { Changed, Unchanged, Failed };

class AndroidManifest {
public:
    static constexpr std::string_view k_AndroidNamespace =
        "http://schemas.android.com/apk/res/android";

    explicit AndroidManifest(std::filesystem::path i_File) : m_File(std::move(i_File)) {}

    const std::filesystem::path& file() const { return m_File; }

    // The android:value of the first meta-data element that passes `i_NodeName`, an XPath test
    // such as "@android:name='com.example.KEY'"; empty when none does. Nullopt on an error.
    std::optional<std::string> FetchAndroidManifestData(std::string_view i_NodeName) const;
    ManifestEdit SaveAndroidManifestData(std::string_view i_Value,
                                         std::string_view i_NodeName) const;
    // Whether any attribute anywhere holds `i_NodeName` in its value.
    std::optional<bool> IsAttributionExists(std::string_view i_NodeName) const;
    std::optional<std::string> GetAndroidManifestPackageName() const;
    ManifestEdit AddManifestNode(std::string_view i_AttributeName,
                                 std::string_view i_AttributeValue) const;
    ManifestEdit AddManifestAttributeNew(std::string_view i_AttributeName,
                                         std::string_view i_AttributeValue) const;
    ManifestEdit RemoveManifestAttributeNew(std::string_view i_AttributeName) const;
    ManifestEdit RemoveManifestAttribute(std::string_view i_AttributeName) const;
    ManifestEdit UpdateAndroidManifestPackageName(std::string_view i_PackageName) const;

private:
    std::filesystem::path m_File;
};

}  // namespace BrimoSDKSlim

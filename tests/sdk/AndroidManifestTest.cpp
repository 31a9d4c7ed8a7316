/*
 * Checks the reading and editing of an Android manifest on copies of fixture files, with the
 * stress on what an edit leaves alone. An edit reports Changed, Unchanged or Failed, and the tests
 * compare the whole file byte for byte with the original or with the original after one
 * replacement. The log is captured throughout, as its wording is part of what is checked. The last
 * test goes through the static toolbox instead, which finds the manifest by way of the running
 * engine's assets folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "sdk/AndroidManifest.h"
#include "sdk/Utils.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using BrimoSDKSlim::AndroidManifest;
using BrimoSDKSlim::ManifestEdit;

// An XPath condition without its brackets, tried on the meta-data elements.
constexpr const char* kAdIdTest = "@android:name='com.google.android.gms.ads.APPLICATION_ID'";

// Opened as binary so that line ends are compared as they are on disk. A file that can't be opened
// gives an empty text.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first occurrence only. A piece that isn't found is recorded as a failure and the
// text comes back as it was, so an expectation can't quietly equal the unedited file.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A copy of a fixture manifest in a temporary folder, with the log of each run.
class Manifest : public ::testing::Test {
protected:
    fs::path Copy(std::string_view fixture) const {
        // The copy has the same name whatever the fixture is called. A second call therefore
        // replaces the file that the manifest object already points to, which is what the
        // overwrite option is for.
        const fs::path copy = temp.path() / "AndroidManifest.xml";
        fs::copy_file(fs::path(SDK_FIXTURES) / fixture, copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    // Only the file itself: nothing written beside it.
    void ExpectUntouched(const std::string& before) const {
        EXPECT_EQ(Read(file), before);
        // The folder may hold one entry, the manifest; a temporary or backup file left behind
        // would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    }

    // The order of these members is needed: the copy is made in the folder, the original is read
    // from the copy, and the manifest is given its path.
    testing_support::TempFolder temp;
    fs::path file = Copy("AndroidManifest.xml");
    std::string original = Read(file);
    AndroidManifest manifest{file};
    engine::LogCapture log;
};

TEST_F(Manifest, FetchReadsTheValueOfTheFirstMetaDataPassingTheTest) {
    EXPECT_EQ(manifest.FetchAndroidManifestData(kAdIdTest), "ca-app-pub-0000~1111");
    EXPECT_TRUE(log.Contains(std::string("AndroidManifest fetched succesfully. Node: ") +
                             kAdIdTest + " Value: ca-app-pub-0000~1111"));
    // Even the line about a successful fetch is logged at the Error level.
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);

    // A condition that matches nothing gives an empty text, whereas one that can't be evaluated
    // gives no value at all.
    EXPECT_EQ(manifest.FetchAndroidManifestData("@android:name='missing'"), "");
    EXPECT_TRUE(log.Contains("AndroidManifest couldn't fetch: @android:name='missing', got: "));
    ExpectUntouched(original);
}

TEST_F(Manifest, TheAndroidPrefixMeansTheAndroidNamespaceWhateverTheFileCallsIt) {
    file = Copy("OtherPrefixManifest.xml");
    EXPECT_EQ(manifest.FetchAndroidManifestData("@android:name='ad.key'"), "real");
    // The prefix inside the quotes is data. Only the prefix outside them is matched to the file's
    // own, so this looks for an element literally named "@android:name" and finds none.
    EXPECT_EQ(manifest.FetchAndroidManifestData("@android:name=\"@android:name\""), "")
        << "a quoted text stays as written";
    ASSERT_EQ(manifest.AddManifestNode("new.key", "1"), ManifestEdit::Changed);
    // A new node is written with the prefix the file declares, here "a", as "android" would be
    // unbound in it.
    EXPECT_NE(Read(file).find(R"(<meta-data a:name="new.key" a:value="1" />)"), std::string::npos);
}

TEST_F(Manifest, AMalformedTestIsAnErrorAndChangesNothing) {
    // An unclosed quote, a stray bracket, a variable without a value and an empty text: the third
    // is well formed and fails only because nothing defines $value.
    for (const char* test : {"@android:name='unclosed", "]", "@android:name=$value", ""}) {
        // Without this the error line of an earlier round would satisfy the check on the log.
        log.Clear();
        EXPECT_EQ(manifest.FetchAndroidManifestData(test), std::nullopt) << test;
        EXPECT_EQ(manifest.SaveAndroidManifestData("x", test), ManifestEdit::Failed) << test;
        EXPECT_TRUE(log.ContainsPart("is not a valid XPath expression")) << test;
    }
    ExpectUntouched(original);
}

TEST_F(Manifest, SaveChangesOnlyTheValueAndLeavesAnEqualOneAlone) {
    EXPECT_EQ(manifest.SaveAndroidManifestData("ca-app-pub-0000~1111", kAdIdTest),
              ManifestEdit::Unchanged);
    // Finding no element to change counts as Unchanged, not as Failed, and logs nothing.
    EXPECT_EQ(manifest.SaveAndroidManifestData("x", "@android:name='missing'"),
              ManifestEdit::Unchanged);
    EXPECT_TRUE(log.Lines().empty());
    ExpectUntouched(original);

    ASSERT_EQ(manifest.SaveAndroidManifestData("ca-app-pub-9999~2222", kAdIdTest),
              ManifestEdit::Changed);
    EXPECT_EQ(Read(file), Replaced(original, "0000~1111", "9999~2222")) << "every other byte stays";
    EXPECT_TRUE(log.Contains(std::string("AndroidManifest saved succesfully, Node: ") + kAdIdTest +
                             " Value: ca-app-pub-9999~2222"));
}

TEST_F(Manifest, AttributionAndPackageQueries) {
    // Part of a name is enough for a match: "gms.ads" is found inside
    // com.google.android.gms.ads.APPLICATION_ID.
    EXPECT_EQ(manifest.IsAttributionExists("gms.ads"), true);
    EXPECT_EQ(manifest.IsAttributionExists("com.maker.ads.AdActivity"), true);
    EXPECT_EQ(manifest.IsAttributionExists("adjust"), false);
    EXPECT_EQ(manifest.GetAndroidManifestPackageName(), "com.maker.doorbell");
    ExpectUntouched(original);
}

TEST_F(Manifest, UpdatePackageNameOnlyForANewNonEmptyName) {
    EXPECT_EQ(manifest.UpdateAndroidManifestPackageName("com.maker.doorbell"),
              ManifestEdit::Unchanged);
    EXPECT_EQ(manifest.UpdateAndroidManifestPackageName(""), ManifestEdit::Unchanged);
    ExpectUntouched(original);
    ASSERT_EQ(manifest.UpdateAndroidManifestPackageName("com.maker.doorbell.beta"),
              ManifestEdit::Changed);
    // The whole attribute is replaced, quotes included, so the expectation fails if the same text
    // were changed in any other place.
    EXPECT_EQ(Read(file), Replaced(original, R"(package="com.maker.doorbell")",
                                   R"(package="com.maker.doorbell.beta")"));
    EXPECT_TRUE(log.Contains(
        "AndroidManifest saved succesfully, New PackageName: com.maker.doorbell.beta"));
}

TEST_F(Manifest, AddNodeAppendsAnIndentedMetaDataUnlessAnyValueHoldsTheName) {
    EXPECT_EQ(manifest.AddManifestNode("gms.ads", "x"), ManifestEdit::Unchanged)
        << "a longer value holding the name counts";
    ExpectUntouched(original);

    ASSERT_EQ(manifest.AddManifestNode("com.maker.analytics.KEY", "abc"), ManifestEdit::Changed);
    // The node goes in just before the closing tag, one level deeper: eight blanks against the
    // tag's four.
    EXPECT_EQ(Read(file), Replaced(original, "\n    </application>",
                                   "\n        <meta-data android:name=\"com.maker.analytics.KEY\" "
                                   "android:value=\"abc\" />\n    </application>"));
    EXPECT_TRUE(log.Contains(
        "AndroidManifest: Created New Node, Name: com.maker.analytics.KEY Value: abc"));
    EXPECT_EQ(manifest.AddManifestNode("com.maker.analytics.KEY", "abc"), ManifestEdit::Unchanged);
}

TEST_F(Manifest, AddAndRemoveApplicationAttributes) {
    // An attribute that is already there keeps its value, even when the one offered differs.
    EXPECT_EQ(manifest.AddManifestAttributeNew("icon", "@mipmap/other"), ManifestEdit::Unchanged);
    ASSERT_EQ(manifest.AddManifestAttributeNew("allowBackup", "false"), ManifestEdit::Changed);
    EXPECT_EQ(Read(file),
              Replaced(original, R"(tools:replace="android:label">)",
                       R"(tools:replace="android:label" android:allowBackup="false">)"));
    EXPECT_TRUE(log.Contains("AndroidManifest: Added allowBackup:false to AndroiodManifest.xml"));

    // A blank can't be part of an XML name, so writing this would leave the manifest malformed.
    EXPECT_EQ(manifest.AddManifestAttributeNew("bad name", "x"), ManifestEdit::Failed);
    EXPECT_TRUE(log.Contains("AndroidManifest: \"bad name\" cannot be the name of an attribute"));

    ASSERT_EQ(manifest.RemoveManifestAttributeNew("allowBackup"), ManifestEdit::Changed);
    // Removing takes the blank before the attribute along with it, so adding and removing give
    // back the original bytes.
    EXPECT_EQ(Read(file), original);
    EXPECT_TRUE(log.Contains("AndroidManifest: Removed allowBackup from AndroiodManifest.xml"));
    EXPECT_EQ(manifest.RemoveManifestAttributeNew("allowBackup"), ManifestEdit::Unchanged);
}

TEST_F(Manifest, RemoveAttributeTakesOutTheNamedActivityAndMetaData) {
    EXPECT_EQ(manifest.RemoveManifestAttribute("com.maker.none"), ManifestEdit::Unchanged);
    ExpectUntouched(original);
    ASSERT_EQ(manifest.RemoveManifestAttribute("com.maker.ads.AdActivity"), ManifestEdit::Changed);
    // The line break and indentation before the element go with it, so no empty line stays behind.
    EXPECT_EQ(
        Read(file),
        Replaced(original, "\n        <activity android:name=\"com.maker.ads.AdActivity\" />", ""));
    EXPECT_TRUE(log.Contains(
        "AndroidManifest saved succesfully, Removed Attribute: com.maker.ads.AdActivity"));
}

TEST_F(Manifest, AMissingOrMalformedFileIsOneErrorAndNothingIsWritten) {
    fs::remove(file);
    EXPECT_EQ(manifest.AddManifestNode("a", "b"), ManifestEdit::Failed);
    // One cause gives one line in the log, and a failed edit must not create the file it could not
    // read.
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("AndroidManifest: cannot read " + file.string()));
    EXPECT_FALSE(fs::exists(file));

    // Bytes are counted from 0: the manifest tag takes 22 and the application tag 13, so the
    // closing tag starts at 35 and its name, the first mismatch, at 37.
    const std::string broken = "<manifest package=\"x\"><application></manifest>\n";
    temp.Write("AndroidManifest.xml", broken);
    log.Clear();
    EXPECT_EQ(manifest.UpdateAndroidManifestPackageName("y"), ManifestEdit::Failed);
    EXPECT_EQ(manifest.GetAndroidManifestPackageName(), std::nullopt);
    // The edit and the query each read the file anew and each report the error, which makes two
    // lines.
    EXPECT_EQ(log.Count("AndroidManifest: " + file.string() +
                        " is not well-formed XML: Start-end tags mismatch at byte 37"),
              2U);
    ExpectUntouched(broken);
}

TEST(ManifestOfTheProject, TheToolboxEditsTheDataFoldersManifest) {
    testing_support::TempFolder assets;
    const fs::path file = assets.path() / "Plugins/Android/AndroidManifest.xml";
    fs::create_directories(file.parent_path());
    fs::copy_file(fs::path(SDK_FIXTURES) / "AndroidManifest.xml", file);
    // The engine must exist before the toolbox is used: the calls below take no path and get it
    // from the engine's assets folder.
    engine::Engine engine{{.assetsFolder = assets.path()}};
    using BrimoSDKSlim::Utils;

    EXPECT_EQ(Utils::AndroidManifestPath(), file);
    EXPECT_EQ(Utils::GetAndroidManifestPackageName(), "com.maker.doorbell");
    // These calls build on one another through the file alone, so each check sees what the edit
    // before it wrote.
    Utils::SaveAndroidManifestData("ca-app-pub-1~2", kAdIdTest, "android:value");
    EXPECT_EQ(Utils::FetchAndroidManifestData(kAdIdTest, "android:value"), "ca-app-pub-1~2");
    Utils::AddManifestNode("com.maker.KEY", "1");
    EXPECT_TRUE(Utils::IsAttributionExists("com.maker.KEY"));
    Utils::RemoveManifestAttribute("com.maker.KEY");
    EXPECT_FALSE(Utils::IsAttributionExists("com.maker.KEY"));
    Utils::AddManifestAttributeNew("allowBackup", "false");
    Utils::RemoveManifestAttributeNew("allowBackup");
    Utils::UpdateAndroidManifestPackageName("com.maker.next");
    EXPECT_EQ(Utils::GetAndroidManifestPackageName(), "com.maker.next");
}

}  // namespace

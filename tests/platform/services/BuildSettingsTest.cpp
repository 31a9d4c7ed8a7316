/*
 * Checks how settings from a defaults file and an optional overrides file combine, and what is
 * logged when either is bad. Load's result tells whether there were problems, not whether settings
 * are usable: values that were good can still be read after it returns false.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "platform/services/BuildSettings.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(BuildSettings, OverridesReplaceDefaultsAndProblemsNameKeysNotValues) {
    testing_support::TempFolder folder;
    const auto defaults = folder.Write(
        "settings.json", R"({"links.page": "https://a.example", "keys.ads": "s3cr3t"})");
    // One good override, one key the defaults lack and one value of the wrong type, so a single
    // load shows that a bad entry does not stop a good one.
    const auto overrides = folder.Write(
        "mine.json", R"({"links.page": "https://b.example", "extra": "x", "keys.ads": 5})");
    engine::services::BuildSettings settings;
    engine::LogCapture log;
    EXPECT_FALSE(settings.Load(defaults, overrides));
    EXPECT_EQ(settings.GetString("links.page"), "https://b.example");
    EXPECT_EQ(settings.GetString("keys.ads"), "s3cr3t") << "a bad override keeps the default";
    EXPECT_TRUE(log.ContainsPart("extra is not a setting of this build"));
    EXPECT_TRUE(log.ContainsPart("setting keys.ads must be a string"));
    EXPECT_EQ(settings.GetString("missing"), "");
    EXPECT_TRUE(log.Contains("The build has no setting missing"));
    // Settings can hold keys, so no log line may quote a value, even when reporting the setting it
    // belongs to.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    }
}

TEST(BuildSettings, UnreadableFilesAreReported) {
    testing_support::TempFolder folder;
    const auto broken = folder.Write("broken.json", "{");
    engine::services::BuildSettings settings;
    engine::LogCapture log;
    EXPECT_FALSE(settings.Load(folder.path() / "none.json"));
    EXPECT_FALSE(settings.Load(broken));
    EXPECT_TRUE(log.ContainsPart("Cannot read the settings file"));
    EXPECT_TRUE(log.ContainsPart("broken.json: not valid JSON"));
}

TEST(BuildSettings, HostileFilesAreRefusedWithALogLine) {
    testing_support::TempFolder folder;
    // 1e400 is valid JSON grammar but exceeds the largest double, about 1.8e308, so the parser
    // refuses the file.
    const auto huge = folder.Write("huge.json", R"({"links.page": 1e400})");
    const auto defaults = folder.Write("settings.json", R"({"links.page": "https://a.example"})");
    engine::services::BuildSettings settings;
    engine::LogCapture log;
    EXPECT_FALSE(settings.Load(huge));
    EXPECT_TRUE(log.ContainsPart("huge.json: not valid JSON"));
    // The defaults are good and only the overrides fail, so links.page must still be readable
    // below.
    EXPECT_FALSE(settings.Load(defaults, "/dev/zero"));
    EXPECT_TRUE(log.Contains("Cannot read the settings file /dev/zero: not a regular file"));
    EXPECT_EQ(settings.GetString("links.page"), "https://a.example");
}

}  // namespace

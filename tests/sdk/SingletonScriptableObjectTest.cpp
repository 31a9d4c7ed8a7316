/*
 * Checks how a settings asset is reached through its class alone: Instance looks through the
 * resources for an asset of that type, gives the same pointer when asked again, and logs an error
 * case instead of failing when there are several assets or none.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "sdk/SingletonScriptableObject.h"
#include "tests/support/TempFolder.h"

// Declared outside any namespace, so its registered name is the plain "GameSettings" that the
// asset files and the log message use.
class GameSettings : public BrimoSDKSlim::SingletonScriptableObject<GameSettings> {
public:
    std::string gameName;
    void Fields(engine::FieldVisitor& v) override { v.Field("gameName", gameName); }
};

// No asset of this type is written, which makes it the case where Instance gives null.
class OtherSettings : public BrimoSDKSlim::SingletonScriptableObject<OtherSettings> {};

namespace {

TEST(SingletonScriptableObject, LoadsTheFirstAssetOfItsTypeAndSaysWhenThereAreMore) {
    engine::RegisterType<GameSettings>();
    testing_support::TempFolder assets;
    assets.Write("resources/A/Settings.json",
                 R"({"asset": "GameSettings", "fields": {"gameName": "Doorbell Dash"}})");
    // Has no gameName, so the name read below tells which of the two assets was chosen.
    assets.Write("resources/B/Spare.json", R"({"asset": "GameSettings"})");
    assets.Write("resources/Prop.json", R"({"name": "Prop"})");
    engine::Engine engine{{.assetsFolder = assets.path()}};

    engine::LogCapture log;
    GameSettings* settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->gameName, "Doorbell Dash");
    EXPECT_TRUE(log.Contains(
        "[SingletonScriptableObject] You have more than 1 object of type - GameSettings. "
        "Choosing first."));
    EXPECT_EQ(GameSettings::Instance(), settings);

    EXPECT_EQ(OtherSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        "[SingletonScriptableObject] Something is wrong. Can't find the object - OtherSettings. "
        "Make sure it's on the Resources folder."));
}

}  // namespace

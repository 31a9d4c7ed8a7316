/*
 * Checks how settings are stored and read back, from the typed key catalogue down to the raw
 * PlayerPrefs entries. The tests cover defaults for keys that were never written, the integer form
 * of flags, and a component that parses configured text before storing it. They work on the store
 * of the fixture's engine, so a value written through one helper can be read through another.
 */
#include <gtest/gtest.h>

#include <set>

#include "gamekit/BooleanParser.h"
#include "gamekit/Constant.h"
#include "gamekit/Constants.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "sdk/PlayerPrefsBool.h"
#include "shell/PlayerPref.h"

using engine::PlayerPrefs;

namespace {

class Persistence : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(Persistence, AFreshInstallReadsTheCatalogueDefaults) {
    // Nothing has been written yet, so these values come from the catalogue itself. TotalDiamond
    // is read with a fallback given by the caller, which is the value that comes back.
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 1);
    EXPECT_EQ(Prefs::Read(PrefKeys::PromotionTurn), -1);
    EXPECT_EQ(Prefs::Read(PrefKeys::lastBonusLevel), 2);
    EXPECT_FLOAT_EQ(Prefs::Read(PrefKeys::CameraZoom), 1.0F);
    EXPECT_EQ(Prefs::Read(PrefKeys::RateURL), "");
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond, 150), 150) << "the caller's starting balance";

    Prefs::Write(PrefKeys::CurrentLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 4);
}

TEST_F(Persistence, TheCatalogueNamesEachKeyOnce) {
    std::set<std::string_view> names;
    for (const auto& key : PrefKeys::kCatalogue) {
        const std::string_view name = std::visit([](const auto& k) { return k.name; }, key);
        // insert reports false for a name already in the set, so two catalogue entries sharing a
        // stored key fail here with that name.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // The odd spellings are the stored key names themselves; a corrected spelling would read a
    // different entry and miss the saved value.
    EXPECT_TRUE(names.contains("Initiilzed"));
    EXPECT_TRUE(names.contains("andriod_Rewarded_Interstitial"));
    EXPECT_EQ(Constant::Vibration, "VibrationState") << "named, but the setting uses \"Vibration\"";
    EXPECT_EQ(PrefKeys::Vibration.name, "Vibration");
    EXPECT_EQ(Constants::TotalDiamond, "TotalDiamond");
}

TEST_F(Persistence, StoredFlagsAreOneForTrue) {
    EXPECT_TRUE(BrimoSDKSlim::PlayerPrefsBool::GetBool("Flag", true));
    // The default counts only while the key is missing. Once 2 is stored, it is compared with 1
    // and reads as false, even though the caller's default is true.
    PlayerPrefs::SetInt("Flag", 2);
    EXPECT_FALSE(BrimoSDKSlim::PlayerPrefsBool::GetBool("Flag", true));
    BrimoSDKSlim::PlayerPrefsBool::SetBool("Flag", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Flag"), 1);
    EXPECT_TRUE(BrimoSDKSlim::PlayerPrefsBool::GetBool("Flag", false));

    EXPECT_TRUE(BooleanParser::NotBool(0));
    EXPECT_FALSE(BooleanParser::NotBool(1));
    EXPECT_TRUE(BooleanParser::NotBool(2));
    EXPECT_FALSE(BooleanParser::BoolParse(2));
    EXPECT_EQ(BooleanParser::IntParse(true), 1);
}

TEST_F(Persistence, PlayerPrefWritesItsConfiguredValue) {
    auto& pref = engine.CreateGameObject("Pref").AddComponent<PlayerPref>();
    struct Case {
        PlayerPref::DataType type;
        std::string value;
        bool stored;
    };
    // Spaces around a number are accepted, a fraction is not an integer, and 99999999999 is beyond
    // the 32-bit limit of 2147483647. A None type stores nothing and also logs nothing.
    const Case cases[] = {
        {PlayerPref::DataType::int_, "42", true},
        {PlayerPref::DataType::int_, " -7 ", true},
        {PlayerPref::DataType::int_, "4.5", false},
        {PlayerPref::DataType::int_, "99999999999", false},
        {PlayerPref::DataType::float_, "2.5", true},
        {PlayerPref::DataType::float_, "two", false},
        {PlayerPref::DataType::string_, "hello", true},
        {PlayerPref::DataType::None, "1", false},
    };
    for (const Case& c : cases) {
        // The cases share one key, so a value left by the case before would make HasKey true for a
        // refused one.
        PlayerPrefs::DeleteAll();
        engine::LogCapture log;
        pref.playerPrefSetting = {"Key", c.value, c.type};
        pref.SetPlayerPref();
        EXPECT_EQ(PlayerPrefs::HasKey("Key"), c.stored) << c.value;
        const bool refused = !c.stored && c.type != PlayerPref::DataType::None;
        EXPECT_EQ(log.ContainsPart("is not in a correct format"), refused) << c.value;
    }
    pref.playerPrefSetting = {"Key", " -7 ", PlayerPref::DataType::int_};
    pref.SetPlayerPref();
    EXPECT_EQ(PlayerPrefs::GetInt("Key"), -7);
}

}  // namespace

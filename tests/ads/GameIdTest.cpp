/*
 * Checks the strings GameId cuts out of store links, in an engine that is given the store's host
 * through its build settings.
 */
#include <gtest/gtest.h>

#include "ads/GameId.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/services/BuildSettings.h"

namespace {

class GameIds : public ::testing::Test {
protected:
    // Runs after `engine` is built; the engine was given a pointer to `settings`, so the host is
    // in place before a test body asks for it.
    GameIds() { settings.Set("store.webHost", "play.google.com"); }

    engine::services::BuildSettings settings;
    engine::Engine engine{{.assetsFolder = {}, .prefs = nullptr, .settings = &settings}};
};

TEST_F(GameIds, CutsStoreLinksDownToTheAppId) {
    const std::string prefix = "https://play.google.com/store/apps/details?id=";
    // The last two rows pin edge results: only `&hl=en` is cut, so a later `&ref=ad` stays, and a
    // foreign link loses just its leading `http`.
    const std::pair<std::string, std::string> cases[] = {
        {prefix + "com.maker.bridge&hl=en", "com.maker.bridge"},
        {prefix + "com.maker.bridge", "com.maker.bridge"},
        {prefix + "&hl=en", ""},
        {prefix + "com.maker.x&hl=en&ref=ad", "com.maker.x&ref=ad"},
        {"http://example.com/app?id=abc", "://example.com/app?id=abc"},
    };
    for (const auto& [link, id] : cases) {
        EXPECT_EQ(GameId::ID(link), id) << link;
    }
    engine::LogCapture log;
    GameId::AndroidID("abc");
    // 52 equals the 46 characters of `prefix` plus the 6 of `&hl=en`.
    EXPECT_TRUE(log.Contains("52 - 3")) << "the pattern's length, then the link's";
}

TEST_F(GameIds, IosIdsAreTheLastPieceWithoutId) {
    EXPECT_EQ(GameId::IOS_ID("https://apps.apple.com/us/app/bridge/id1234567"), "1234567");
    // Both `id`s go, not just the leading one.
    EXPECT_EQ(GameId::IOS_ID("idabcid"), "abc");
    EXPECT_EQ(GameId::IOS_ID("https://apps.apple.com/app/"), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gamekit/Prefs.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

std::string Label(GameRun& game, const std::string& button) {
    const auto* label = game.Object(button + "/Label").GetComponent<engine::Text>();
    return label != nullptr ? label->text : "(no label)";
}

// The player reads on Ready the level it plays: the stored one, or level 1 for a damaged save
// (the level Ready then loads). Play says it opens the bonus street.
TEST(MenuLabels, ReadyNamesTheLevelItPlaysAndPlayTheBonusStreet) {
    struct Case {
        int stored;
        const char* shown;
    };
    for (const Case& each :
         {Case{1, "Level 1"}, Case{3, "Level 3"}, Case{99, "Level 1"}, Case{0, "Level 1"}}) {
        SCOPED_TRACE(each.stored);
        GameRun game;
        Prefs::Write(PrefKeys::ConsentPopUp, 1);
        Prefs::Write(PrefKeys::CurrentLevel, each.stored);
        game.Restart();
        ASSERT_TRUE(game.WaitForScene(1));
        game.Frames(1);
        EXPECT_EQ(Label(game, "Canvas/Ready"), each.shown);
        EXPECT_EQ(Label(game, "Canvas/Play"), "Bonus Street");
    }
}

bool Overlap(GameRun& game, const std::string& one, const std::string& other) {
    const auto box = [&](const std::string& path) {
        return game.Object(path).GetComponent<engine::RectTransform>()->GetWorldCorners();
    };
    const std::array<engine::Vector3, 4> a = box(one);
    const std::array<engine::Vector3, 4> b = box(other);
    return a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y;
}

// Opened, the settings drop-down covers neither the title nor the logo.
TEST(MenuLabels, TheSettingsDropDownOpensClearOfTheTitle) {
    GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Frames(1);
    game.Tap("Canvas/Settings");
    ASSERT_TRUE(game.Shown("Canvas/Settings/Drop Down"));
    for (const char* part : {"Canvas/Title", "Canvas/Title Backing", "Canvas/Logo Badge",
                             "Canvas/Diamonds", "Canvas/No Ads"}) {
        EXPECT_FALSE(Overlap(game, "Canvas/Settings/Drop Down", part)) << part;
    }
}

}  // namespace

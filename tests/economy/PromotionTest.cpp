#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/PromotionManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace {

// Which popup each start of the menu shows, over `starts` starts, for the given turns.
std::vector<std::string> Rotation(const std::vector<int>& turns, int starts) {
    std::vector<std::string> shown;
    engine::Engine engine;
    for (int start = 0; start < starts; ++start) {
        std::vector<engine::GameObject*> popups;
        engine::GameObject& menu = engine.CreateUnderConstruction("Menu", nullptr, 0);
        auto& promotion = menu.AddComponent<PromotionManager>();
        for (std::size_t i = 0; i < turns.size(); ++i) {
            engine::GameObject& popup =
                engine.CreateGameObject("Popup " + std::to_string(i + 1), &menu.transform());
            popup.SetActive(false);
            popups.push_back(&popup);
            promotion.promotionReff.push_back({"entry", turns[i], &popup});
        }
        engine.CompleteConstruction({&menu});
        engine.Step(1.0 / 60.0);
        std::string now = "nothing";
        for (const engine::GameObject* popup : popups) {
            if (popup->activeSelf()) {
                now = popup->name();
            }
        }
        shown.push_back(now);
        engine.Destroy(menu);
        engine.Step(1.0 / 60.0);
    }
    return shown;
}

TEST(Promotion, TheTurnsCycleThroughTheListAndStartAgain) {
    EXPECT_EQ(Rotation({0, 2, 4}, 6), (std::vector<std::string>{"Popup 1", "nothing", "Popup 2",
                                                                "nothing", "Popup 3", "Popup 1"}));
}

// A last entry whose turn an earlier entry takes first is never met: the turn then grows without
// end and nothing shows again.
TEST(Promotion, ALastEntryNeverMetLeavesTheTurnGrowing) {
    EXPECT_EQ(Rotation({0, 1, 1}, 5),
              (std::vector<std::string>{"Popup 1", "Popup 2", "nothing", "nothing", "nothing"}));
}

}  // namespace

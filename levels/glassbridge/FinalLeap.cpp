/*
 * Watches the level each frame and triggers one last jump by itself when the target count has
 * reached the bridge's column count. It needs both the level and its gate in Play, then waits for
 * the player to be idle on an unmarked panel before calling Jump with that panel's side.
 */
#include "levels/glassbridge/FinalLeap.h"

#include <cstddef>

#include "levels/common/GameState.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

namespace {

// The panel of the last row the player stands on: the landing spot on that side is the one
// to leap to.
int SideOf(const GlassBrdgeHandler& bridge, const Break* standing) {
    // The result is used as Jump's direction, so it must be a panel index. Side 0 is the fallback
    // when the bridge has no rows or the player's panel is not in the last one.
    const GlassRow* last = bridge.glassRows.empty() ? nullptr : bridge.glassRows.back().get();
    if (last == nullptr) {
        return 0;
    }
    for (std::size_t panel = 0; panel < last->glasses.size(); ++panel) {
        if (last->glasses[panel].get() == standing) {
            return static_cast<int>(panel);
        }
    }
    return 0;
}

}  // namespace

void FinalLeap::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("player", player);
    v.Field("controls", controls);
}

void FinalLeap::Update() {
    const TG::GameManager* level = TG::GameManager::Instance();
    const TemperedGlassHandler* progress =
        level != nullptr ? level->temperedGlassHandler.get() : nullptr;
    const GlassBrdgeHandler* bridge = progress != nullptr ? progress->brdgeHandler.get() : nullptr;
    const LevelManager_TemperedGlass* gate = level != nullptr ? level->levelHandler.get() : nullptr;
    MoveAiOnGlass* jumper = player.get();
    if (leapt_ || bridge == nullptr || gate == nullptr || jumper == nullptr ||
        level->gameState != GameState::Play || gate->gameState != GameState::Play ||
        progress->targetCount < bridge->columnCount) {
        return;
    }
    // Hidden before the checks below, so no button press can slip in while the last panel is still
    // being judged.
    if (engine::GameObject* buttons = controls.get()) {
        buttons->SetActive(false);
    }
    // A marked panel is judged (and gives way) before anyone leaps off it.
    const Break* standing = jumper->currentGlass.get();
    // Jump ignores a character that is not idle, so asking earlier would use up the single leap
    // for nothing.
    if (jumper->characterState != AiCharacterState::Idle || standing == nullptr ||
        standing->istempered) {
        return;
    }
    // From here on Update returns early, which keeps the leap to one request.
    leapt_ = true;
    jumper->Jump(SideOf(*bridge, standing));
}

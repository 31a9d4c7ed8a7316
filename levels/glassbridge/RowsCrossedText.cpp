/*
 * Rebuilds the row counter from the bridge's live numbers on each LateUpdate, following links from
 * the level to its progress record and on to the bridge. A missing link leaves the text as it was.
 */
#include "levels/glassbridge/RowsCrossedText.h"

#include <algorithm>
#include <string>
#include <utility>

#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/ui/Text.h"

void RowsCrossedText::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("text", text);
}

void RowsCrossedText::LateUpdate() {
    const TG::GameManager* level = TG::GameManager::Instance();
    const TemperedGlassHandler* progress =
        level != nullptr ? level->temperedGlassHandler.get() : nullptr;
    const GlassBrdgeHandler* bridge = progress != nullptr ? progress->brdgeHandler.get() : nullptr;
    engine::Text* line = text.get();
    if (bridge == nullptr || line == nullptr) {
        return;
    }
    // With 10 rows, a targetCount of 11 shows "Row 10/10". std::clamp needs its bounds in order,
    // so columnCount must not be negative.
    const int crossed = std::clamp(progress->targetCount, 0, bridge->columnCount);
    std::string shown =
        "Row " + std::to_string(crossed) + "/" + std::to_string(bridge->columnCount);
    if (line->text != shown) {
        line->text = std::move(shown);
    }
}

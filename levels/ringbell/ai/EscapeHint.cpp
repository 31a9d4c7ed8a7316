/*
 * Picks one warning line each frame from where the listed neighbours are on their waypoint chains.
 * LineFor reads what FollowAI keeps (last point reached, next point, time left to wait), and
 * Update copies the result to the hint text.
 */
#include "levels/ringbell/ai/EscapeHint.h"

#include <cmath>
#include <string>

#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/VehicleWaypoint.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

void EscapeHint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("hint", hint);
    v.Field("neighbours", neighbours);
}

// Out of her door she walks to the point where she looks around (a radar point), waits there
// with her cone on, then goes back in.
std::string EscapeHint::LineFor(const FollowAI& neighbour) {
    if (!neighbour.gameObject().activeInHierarchy() || neighbour.stopAi) {
        return {};
    }
    const VehicleWaypoint* reached = neighbour.preWaypoint.get();
    if (reached != nullptr && reached->radarState) {
        if (neighbour.waitTime <= 0.0F) {
            return {};
        }
        // Rounded up, so 2.3 s left reads 3 s and the count ends at 1 s, never 0.
        return kHideText + std::to_string(static_cast<int>(std::ceil(neighbour.waitTime))) + " s";
    }
    const VehicleWaypoint* next = neighbour.targetWaypoint.get();
    // With no point reached yet she is still coming out; once she has left the radar point, a next
    // point without radar keeps the line empty.
    return reached == nullptr || (next != nullptr && next->radarState) ? kRunText : std::string();
}

void EscapeHint::Update() {
    engine::Text* line = hint.get();
    if (line == nullptr) {
        return;
    }
    std::string shown;
    for (const engine::Ref<FollowAI>& each : neighbours) {
        // The first neighbour in the list with something to say wins.
        if (const FollowAI* neighbour = each.get(); neighbour != nullptr && shown.empty()) {
            shown = LineFor(*neighbour);
        }
    }
    if (line->text != shown) {
        line->text = shown;
    }
}

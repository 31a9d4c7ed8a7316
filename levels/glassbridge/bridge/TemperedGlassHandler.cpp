/*
 * Answers which row comes next by comparing targetCount with the bridge's columnCount, and holds
 * the settings that the panels and the hint read. GetCurrentRow does not advance targetCount, so
 * asking twice gives the same row until other code raises the count.
 */
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"

#include <cstddef>
#include <string>

#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Material.h"

void TemperedGlassHandler::Operations(engine::OperationTable& table) {
    table.Add("Getrefferences", &TemperedGlassHandler::Getrefferences);
}

void TemperedGlassHandler::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("brdgeHandler", brdgeHandler);
    v.Field("player", player);
    v.Field("targetCount", targetCount);
    v.Field("forceGlassBreak", forceGlassBreak);
    v.Field("greenMaterial", greenMaterial);
    v.Field("allTargetsCompleted", allTargetsCompleted);
    v.Field("isTesting", isTesting);
    v.Field("glassBreak", glassBreak);
}

GlassRow* TemperedGlassHandler::GetCurrentRow() {
    const std::string where = transform().HierarchyPath() + ": TemperedGlassHandler";
    const GlassBrdgeHandler* bridge = brdgeHandler.get();
    if (bridge == nullptr) {
        engine::Log::Error(where + " has no brdgeHandler, so there is no row to jump to");
        return nullptr;
    }
    // With a columnCount of 5, counts 0 to 4 pick a row of panels and 5 or more pick the landing.
    if (targetCount < bridge->columnCount) {
        const auto index = static_cast<std::size_t>(targetCount);
        // A negative count also enters this branch, and the list can be shorter than columnCount
        // if the bridge was not fully built; both give null.
        if (targetCount < 0 || index >= bridge->glassRows.size()) {
            engine::Log::Error(where + ".targetCount " + std::to_string(targetCount) +
                               " names no row of the bridge's " +
                               std::to_string(bridge->glassRows.size()));
            return nullptr;
        }
        return bridge->glassRows[index].get();
    }
    // Set as soon as the landing is asked for, before the player has reached it, and even when
    // lastPoint is empty. Nothing in this class sets it back.
    allTargetsCompleted = true;
    if (!bridge->lastPoint) {
        engine::Log::Error(where + ": the bridge has no lastPoint to land on");
    }
    return bridge->lastPoint.get();
}

void TemperedGlassHandler::Getrefferences() {
    // Both links are overwritten, so a search that finds nothing clears a link set earlier.
    brdgeHandler =
        gameObject().GetComponentInChildren<GlassBrdgeHandler>(engine::IncludeInactive::Yes);
    player = gameObject().GetComponentInChildren<MoveAiOnGlass>(engine::IncludeInactive::Yes);
    const std::string where = transform().HierarchyPath() + ": TemperedGlassHandler";
    if (!brdgeHandler) {
        engine::Log::Warning(where + " finds no GlassBrdgeHandler among its descendants");
    }
    if (!player) {
        engine::Log::Warning(where + " finds no MoveAiOnGlass among its descendants");
    }
}

/*
 * Answers the ring button's named operation: it hides the button held by the street's
 * CanvasManager and starts MovePlayerToPosition, by name, on the bell that manager refers to. A
 * missing manager or bell is logged and nothing rings.
 */
#include "levels/ringbell/player/CanvasHandler.h"

#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/player/BellRing.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

void CanvasHandler::Operations(engine::OperationTable& table) {
    table.Add("RingBellButtonPressed", &CanvasHandler::RingBellButtonPressed);
}

void CanvasHandler::RingBellButtonPressed() {
    CanvasManager* hud = CanvasManager::CM.get();
    if (hud == nullptr) {
        engine::Log::Error("RingBellButtonPressed: the street has no CanvasManager");
        return;
    }
    // The button is hidden even if no bell turns out to be set.
    if (engine::GameObject* button = hud->ringBell.get()) {
        button->SetActive(false);
    }
    BellRing* bell = hud->ringBellRef.get();
    if (bell == nullptr) {
        engine::Log::Error("RingBellButtonPressed: no bell to ring");
        return;
    }
    bell->StartRoutine("MovePlayerToPosition");
}

/*
 * Adds the gameplay screen to the shared screen handling of LevelScreens, and PlayState makes it
 * the one shown.
 */
#include "levels/glassbridge/CanvasManager.h"

namespace TG {

void CanvasManager::Operations(engine::OperationTable& table) {
    AddScreenOperations(table);
}

void CanvasManager::Fields(engine::FieldVisitor& v) {
    LevelScreens::Fields(v);
    v.Field("gameplayScreen", gameplayScreen);
}

void CanvasManager::PlayState() {
    Show(gameplayScreen.get(), true);
}

}  // namespace TG

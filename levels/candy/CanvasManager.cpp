/*
 * Completes the shared screen hub for the candy level: starting play hides the start screen.
 */
#include "levels/candy/CanvasManager.h"

namespace Candy_ {

void CanvasManager::Operations(engine::OperationTable& table) {
    AddScreenOperations(table);
}

void CanvasManager::PlayGame() {
    Show(startScreen.get(), false);
}

}  // namespace Candy_

/*
 * Registers the component types of the glass level and then those of its bridge, so that one call
 * covers both.
 */
#include "levels/glassbridge/GlassBridgeTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/glassbridge/CanvasManager.h"
#include "levels/glassbridge/FinalLeap.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/RowsCrossedText.h"
#include "levels/glassbridge/bridge/BridgeTypes.h"

// A component class added to this level needs its own line here, unless RegisterBridgeTypes
// already covers it.
void RegisterGlassBridgeTypes() {
    RegisterGameType<TG::CanvasManager>();
    RegisterGameType<TG::GameManager>();
    RegisterGameType<LevelManager_TemperedGlass>();
    RegisterGameType<MoveAiOnGlass>();
    RegisterGameType<PlayerJumpGlass>();
    RegisterGameType<FinalLeap>();
    RegisterGameType<RowsCrossedText>();
    RegisterBridgeTypes();
}

/*
 * Hands the bridge's component types one by one to RegisterGameType. A component class added to
 * the bridge needs its own line here before scene files can use it, and its header must be
 * included above.
 */
#include "levels/glassbridge/bridge/BridgeTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/LightSystem.h"
#include "levels/glassbridge/bridge/StageLights.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "levels/glassbridge/bridge/loopMovement.h"

void RegisterBridgeTypes() {
    RegisterGameType<Break>();
    RegisterGameType<GlassBrdgeHandler>();
    RegisterGameType<GlassRow>();
    RegisterGameType<LightSystem>();
    RegisterGameType<StageLights>();
    RegisterGameType<TemperedGlassHandler>();
    RegisterGameType<loopMovement>();
}

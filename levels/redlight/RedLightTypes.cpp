/*
 * Registers the race's own component types with the game and then calls RegisterRunnerTypes, so
 * one call covers the runners' types as well.
 */
#include "levels/redlight/RedLightTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/redlight/Doll.h"
#include "levels/redlight/GuideRedLight.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/RunnerTypes.h"

void RegisterRedLightTypes() {
    RegisterGameType<Doll>();
    RegisterGameType<GuideRedLight>();
    RegisterGameType<LevelManager_RedLight_Run>();
    RegisterGameType<RLightGLight_Handler>();
    RegisterRunnerTypes();
}

#include "levels/redlight/RedLightTypes.h"

#include "levels/redlight/CanvasManagaer_RedLight.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/Ragdoll.h"
#include "shell/ExecutionOrder.h"

void RegisterRedLightTypes() {
    RegisterGameType<CanvasManagaer_RedLight>();
    RegisterGameType<LevelManager_RedLight_Run>();
    RegisterGameType<Ragdoll>();
}

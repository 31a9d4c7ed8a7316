#include "levels/redlight/RedLightTypes.h"

#include "levels/redlight/CanvasManagaer_RedLight.h"
#include "levels/redlight/Doll.h"
#include "levels/redlight/GuideRedLight.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/Ragdoll.h"
#include "levels/redlight/runners/RunnerTypes.h"
#include "shell/ExecutionOrder.h"

void RegisterRedLightTypes() {
    RegisterGameType<CanvasManagaer_RedLight>();
    RegisterGameType<Doll>();
    RegisterGameType<GuideRedLight>();
    RegisterGameType<LevelManager_RedLight_Run>();
    RegisterGameType<RLightGLight_Handler>();
    RegisterGameType<Ragdoll>();
    RegisterRunnerTypes();
}

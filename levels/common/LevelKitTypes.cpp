#include "levels/common/LevelKitTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/common/CameraManager.h"
#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/common/Ragdoll.h"

void RegisterLevelKitTypes() {
    RegisterGameType<CameraManager>();
    RegisterGameType<CanvasManagaer_RedLight>();
    RegisterGameType<FinishPoint>();
    RegisterGameType<PlayerCharacter>();
    RegisterGameType<Ragdoll>();
}

/*
 * Registers the components shared by several level kinds, which has to happen before a scene
 * naming one of them is loaded. A new shared component needs both its include and its line here;
 * interfaces such as FinishRules get none, as the levels' own managers implement them.
 */
#include "levels/common/LevelKitTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/common/Bobbing.h"
#include "levels/common/CameraManager.h"
#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/common/EndScreenStat.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/common/Ragdoll.h"
#include "levels/common/ShowWithScreen.h"
#include "levels/common/ShrinkAway.h"
#include "levels/common/TextBacking.h"

void RegisterLevelKitTypes() {
    RegisterGameType<CameraManager>();
    RegisterGameType<CanvasManagaer_RedLight>();
    RegisterGameType<FinishPoint>();
    RegisterGameType<PlayerCharacter>();
    RegisterGameType<Ragdoll>();
    RegisterGameType<Bobbing>();
    RegisterGameType<EndScreenStat>();
    RegisterGameType<ShowWithScreen>();
    RegisterGameType<ShrinkAway>();
    RegisterGameType<TextBacking>();
}

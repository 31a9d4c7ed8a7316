/*
 * Registers five of the street's components directly and leaves those for detection, finish, ai
 * and player to one function per group. Each class named as a template argument needs its header
 * above, so a new component takes an include and a line below.
 */
#include "levels/ringbell/RingBellTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/ai/StreetAiTypes.h"
#include "levels/ringbell/detection/StreetDetectionTypes.h"
#include "levels/ringbell/finish/StreetFinishTypes.h"
#include "levels/ringbell/player/StreetPlayerTypes.h"

void RegisterRingBellTypes() {
    RegisterGameType<CanvasManager>();
    RegisterGameType<DirectionalArrowScript>();
    RegisterGameType<GameManager>();
    RegisterGameType<LevelManager>();
    RegisterGameType<MassageBox>();
    RegisterStreetDetectionTypes();
    RegisterStreetFinishTypes();
    RegisterStreetAiTypes();
    RegisterStreetPlayerTypes();
}

/*
 * Hands five behaviour classes to RegisterGameType, one call for each. A further watcher for the
 * street needs its include above and its own line in the function.
 */
#include "levels/ringbell/detection/StreetDetectionTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/ringbell/detection/CCTVCamera.h"
#include "levels/ringbell/detection/CCTVTrigger.h"
#include "levels/ringbell/detection/FieldOfView.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "levels/ringbell/detection/Radar.h"

void RegisterStreetDetectionTypes() {
    RegisterGameType<CCTVCamera>();
    RegisterGameType<CCTVTrigger>();
    RegisterGameType<FieldOfView>();
    RegisterGameType<LevelProgress>();
    RegisterGameType<Radar>();
}

/*
 * Hands seven behaviour classes of the street's end and its screen effects to RegisterGameType,
 * one call for each. A class added to this set needs both its include and its own line in the
 * function.
 */
#include "levels/ringbell/finish/StreetFinishTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/ringbell/finish/CameraZoom.h"
#include "levels/ringbell/finish/Crowd.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/finish/OutFits.h"
#include "levels/ringbell/finish/PlayerEntersTrigger.h"
#include "levels/ringbell/finish/ScreenEdge.h"
#include "levels/ringbell/finish/Tracker.h"

void RegisterStreetFinishTypes() {
    RegisterGameType<CameraZoom>();
    RegisterGameType<Crowd>();
    RegisterGameType<FadeEffect>();
    RegisterGameType<OutFits>();
    RegisterGameType<PlayerEntersTrigger>();
    RegisterGameType<ScreenEdge>();
    RegisterGameType<Tracker>();
}

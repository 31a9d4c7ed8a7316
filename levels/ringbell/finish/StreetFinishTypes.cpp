#include "levels/ringbell/finish/StreetFinishTypes.h"

#include "levels/ringbell/finish/CameraManager.h"
#include "levels/ringbell/finish/CameraZoom.h"
#include "levels/ringbell/finish/Crowd.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/finish/FinishPoint.h"
#include "levels/ringbell/finish/OutFits.h"
#include "levels/ringbell/finish/PlayerEntersTrigger.h"
#include "levels/ringbell/finish/ScreenEdge.h"
#include "levels/ringbell/finish/Tracker.h"
#include "shell/ExecutionOrder.h"

void RegisterStreetFinishTypes() {
    RegisterGameType<CameraManager>();
    RegisterGameType<CameraZoom>();
    RegisterGameType<Crowd>();
    RegisterGameType<FadeEffect>();
    RegisterGameType<FinishPoint>();
    RegisterGameType<OutFits>();
    RegisterGameType<PlayerEntersTrigger>();
    RegisterGameType<ScreenEdge>();
    RegisterGameType<Tracker>();
}

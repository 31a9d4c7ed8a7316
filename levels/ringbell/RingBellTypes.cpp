#include "levels/ringbell/RingBellTypes.h"

#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/ai/StreetAiTypes.h"
#include "levels/ringbell/detection/StreetDetectionTypes.h"
#include "levels/ringbell/finish/StreetFinishTypes.h"
#include "levels/ringbell/player/PlayerCharacter.h"
#include "levels/ringbell/player/StreetPlayerTypes.h"
#include "shell/ExecutionOrder.h"

void RegisterRingBellTypes() {
    RegisterGameType<CanvasManager>();
    RegisterGameType<DirectionalArrowScript>();
    RegisterGameType<GameManager>();
    RegisterGameType<LevelManager>();
    RegisterGameType<MassageBox>();
    RegisterGameType<PlayerCharacter>();
    RegisterStreetDetectionTypes();
    RegisterStreetFinishTypes();
    RegisterStreetAiTypes();
    RegisterStreetPlayerTypes();
}

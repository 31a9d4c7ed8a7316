/*
 * Registers the components of the street's player side, from bells and doors to the trigger-driven
 * rig and the sneak button, with one RegisterGameType call per class.
 */
#include "levels/ringbell/player/StreetPlayerTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/ringbell/player/BellRing.h"
#include "levels/ringbell/player/BellTrigger.h"
#include "levels/ringbell/player/CanvasHandler.h"
#include "levels/ringbell/player/Controller.h"
#include "levels/ringbell/player/Door.h"
#include "levels/ringbell/player/DoorTrigger.h"
#include "levels/ringbell/player/Player.h"
#include "levels/ringbell/player/PlayerTrigger.h"
#include "levels/ringbell/player/RigStroll.h"
#include "levels/ringbell/player/SneakButtonFace.h"

// A new component of this group needs its include and a line here before the scene loader knows
// it.
void RegisterStreetPlayerTypes() {
    RegisterGameType<BellRing>();
    RegisterGameType<BellTrigger>();
    RegisterGameType<CanvasHandler>();
    RegisterGameType<Controller>();
    RegisterGameType<Door>();
    RegisterGameType<DoorTrigger>();
    RegisterGameType<Player>();
    RegisterGameType<PlayerTrigger>();
    RegisterGameType<RigStroll>();
    RegisterGameType<SneakButtonFace>();
}

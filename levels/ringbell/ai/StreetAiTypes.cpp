/*
 * Registers six components for neighbours, police and the escape hint; RegisterRingBellTypes calls
 * it along with the other groups, so a new one here needs only its include and a line below.
 */
#include "levels/ringbell/ai/StreetAiTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/ringbell/ai/AiAudioManager.h"
#include "levels/ringbell/ai/EscapeHint.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/PoliceManager.h"
#include "levels/ringbell/ai/Vehicle.h"
#include "levels/ringbell/ai/VehicleWaypoint.h"

void RegisterStreetAiTypes() {
    RegisterGameType<AiAudioManager>();
    RegisterGameType<EscapeHint>();
    RegisterGameType<FollowAI>();
    RegisterGameType<PoliceManager>();
    RegisterGameType<Vehicle>();
    RegisterGameType<VehicleWaypoint>();
}

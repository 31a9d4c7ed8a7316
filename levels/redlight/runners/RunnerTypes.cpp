/*
 * Registers ten component types, one call each, so a new component that scenes should use needs
 * its own call here.
 */
#include "levels/redlight/runners/RunnerTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/AnimationObject.h"
#include "levels/redlight/runners/BloodEffect.h"
#include "levels/redlight/runners/IdleChar.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/PlayerConfig.h"
#include "levels/redlight/runners/RandomAnim.h"
#include "levels/redlight/runners/RandomDance.h"
#include "levels/redlight/runners/ShootingHolder.h"

void RegisterRunnerTypes() {
    RegisterGameType<AiHolder>();
    // Declared in MoveAi.h, next to the runner it marks.
    RegisterGameType<AiEnemy>();
    RegisterGameType<AnimationObject>();
    RegisterGameType<BloodEffect>();
    RegisterGameType<IdleChar>();
    RegisterGameType<MoveAi>();
    RegisterGameType<PlayerConfig>();
    // The two concrete classes are registered and their base is not, since its protected
    // constructor keeps it from being created by itself.
    RegisterGameType<RandomAnim>();
    RegisterGameType<RandomDance>();
    RegisterGameType<ShootingHolder>();
}

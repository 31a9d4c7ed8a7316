/*
 * Points the rig's cameras at the glass level's player when the rig wakes, and lets them go again
 * on request. Awake acts only in a rig with a state-driven camera, while CaperaUnfollw checks each
 * camera on its own and so serves either kind of rig.
 */
#include "levels/ringbell/finish/CameraManager.h"

#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

void CameraManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("normelCam", normelCam);
    v.Field("deathCam", deathCam);
    v.Field("stateDrivenCam", stateDrivenCam);
}

// The level's manager may come after the rig in the scene, so it is looked up without being made.
void CameraManager::Awake() {
    engine::StateDrivenCamera* driven = stateDrivenCam.get();
    // Without a state-driven camera nothing is looked up, and normelCam keeps the target it
    // already has.
    if (driven == nullptr) {
        return;
    }
    const TG::GameManager* level = TG::GameManager::FindInstance();
    const LevelManager_TemperedGlass* manager = level ? level->levelHandler.get() : nullptr;
    // Each link in this chain may be null; a missing manager, handler or player ends in the same
    // warning, with both cameras left as they were.
    MoveAiOnGlass* player = manager ? manager->player.get() : nullptr;
    if (player == nullptr) {
        engine::Log::Warning("CameraManager: the glass level has no player for its cameras");
        return;
    }
    driven->follow = player->transform();
    if (engine::VirtualCamera* follow = normelCam.get()) {
        follow->follow = player->transform();
    }
}

void CameraManager::CaperaUnfollw() {
    if (engine::StateDrivenCamera* driven = stateDrivenCam.get()) {
        driven->StopFollowing();
    }
    if (engine::VirtualCamera* follow = normelCam.get()) {
        follow->StopFollowing();
    }
}

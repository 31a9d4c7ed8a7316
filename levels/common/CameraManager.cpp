/*
 * Aims the rig's cameras at the level's player when the rig wakes, and releases them on request.
 * The player comes from whichever object in the scene implements CameraFollowTarget, so the rig
 * needs no knowledge of the level's own manager.
 */
#include "levels/common/CameraManager.h"

#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"

void CameraManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("normelCam", normelCam);
    v.Field("deathCam", deathCam);
    v.Field("stateDrivenCam", stateDrivenCam);
}

// The level's manager may come after the rig in the scene, so inactive objects are searched too.
void CameraManager::Awake() {
    engine::StateDrivenCamera* driven = stateDrivenCam.get();
    // Without a state-driven camera the rig is left as the scene set it up, the normal camera's
    // target included.
    if (driven == nullptr) {
        return;
    }
    const auto* level = engine().FindObjectOfType<CameraFollowTarget>(engine::IncludeInactive::Yes);
    engine::Transform* player = level != nullptr ? level->cameraTarget() : nullptr;
    if (player == nullptr) {
        engine::Log::Warning("CameraManager: the level has no player for its cameras");
        return;
    }
    driven->follow = player;
    if (engine::VirtualCamera* follow = normelCam.get()) {
        follow->follow = player;
    }
}

// Releases the two cameras that Awake aims, each only if it is set; the death camera is not
// touched.
void CameraManager::CaperaUnfollw() {
    if (engine::StateDrivenCamera* driven = stateDrivenCam.get()) {
        driven->StopFollowing();
    }
    if (engine::VirtualCamera* follow = normelCam.get()) {
        follow->StopFollowing();
    }
}

#include "levels/ringbell/finish/CameraManager.h"

#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/FieldVisitor.h"

void CameraManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("normelCam", normelCam);
    v.Field("deathCam", deathCam);
    v.Field("stateDrivenCam", stateDrivenCam);
}

void CameraManager::CaperaUnfollw() {
    if (engine::StateDrivenCamera* driven = stateDrivenCam.get()) {
        driven->StopFollowing();
    }
    if (engine::VirtualCamera* follow = normelCam.get()) {
        follow->StopFollowing();
    }
}

/*
 * Turns a sight flag, switched from outside through two operations, into a timer that grows while
 * the player is seen and shrinks at the same rate otherwise. The timer's share of timeToSpotPlayer
 * drives the cone's tint, and a full timer leads to one report to the level manager. Start has to
 * run first for the tint, since it makes the material that Update colours; detection works without
 * it.
 */
#include "levels/ringbell/detection/CCTVCamera.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Projector.h"

using engine::Mathf;

// Defined here, where Material is a complete type, because the unique_ptr to it needs that to
// delete its object.
CCTVCamera::CCTVCamera() = default;
CCTVCamera::~CCTVCamera() = default;

void CCTVCamera::Operations(engine::OperationTable& table) {
    table.Add("TriggetEnter", &CCTVCamera::TriggetEnter);
    table.Add("TriggerExit", &CCTVCamera::TriggerExit);
}

void CCTVCamera::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("radarRotationSpeed", radarRotationSpeed);
    v.Field("radarRotationAngle", radarRotationAngle);
    v.Field("timeToSpotPlayer", timeToSpotPlayer);
    v.Field("cam", cam);
    v.Field("projector", projector);
}

void CCTVCamera::Start() {
    if (timeToSpotPlayer <= 0.0F) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CCTVCamera.timeToSpotPlayer must be above 0");
    }
    engine::Projector* cone = projector.get();
    if (cone == nullptr || cone->material == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CCTVCamera needs a projector with a material to tint");
        return;
    }
    tint_ = cone->material->CreateInstance();
    // Whitened before the colour is stored below, so white is what the cone fades back to.
    tint_->color = engine::Color::white();
    cone->material = *tint_;
    projectorMaterial = *tint_;
    projectorLightOrignalColor = tint_->color;
}

void CCTVCamera::Update() {
    const float frame = time().deltaTime();
    playerVisibleTimer += CanSeePlayer ? frame : -frame;
    playerVisibleTimer = Mathf::Clamp(playerVisibleTimer, 0.0F, timeToSpotPlayer);
    if (engine::Material* material = projectorMaterial.get()) {
        const float seen = timeToSpotPlayer > 0.0F ? playerVisibleTimer / timeToSpotPlayer : 1.0F;
        material->color =
            engine::Color::Lerp(projectorLightOrignalColor, engine::Color::red(), seen);
    }
    // The timer can stay full for many frames; reported_ lets only the first of them through and
    // is not cleared again here.
    if (playerVisibleTimer >= timeToSpotPlayer && !reported_) {
        reported_ = true;
        if (GameManager* gm = GameManager::GM.get(); gm != nullptr && gm->LM) {
            gm->LM->PlayerDetected();
        }
    }
    if (!CanSeePlayer) {
        Sweep();
    }
}

void CCTVCamera::Sweep() {
    // This clock runs only while the player is out of sight, so the sweep resumes where it paused
    // instead of jumping. With speed 1 and angle 45 the head is 45 degrees out after about 1.57 s.
    time_ += time().deltaTime();
    engine::GameObject* head = cam.get();
    if (head == nullptr) {
        return;
    }
    // The turn reads the rotation's raw components as degrees; for a head that only yaws this
    // swings it about yaw 0 by the sweep angle.
    const engine::Quaternion q = head->transform().localRotation();
    head->transform().SetLocalRotation(engine::Quaternion::Euler(
        q.x, q.y + Mathf::Sin(time_ * radarRotationSpeed) * radarRotationAngle, q.z));
}

void CCTVCamera::TriggetEnter() {
    CanSeePlayer = true;
}

void CCTVCamera::TriggerExit() {
    CanSeePlayer = false;
}

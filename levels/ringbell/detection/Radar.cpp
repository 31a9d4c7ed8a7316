/*
 * Tests every frame whether the player is inside the spotlight's cone and in plain view, and turns
 * the answer into a timer that rises or falls with frame time. The timer tints the light towards
 * red; when full, the object switches itself off and tells the level manager, naming the walker in
 * _AI if there is one. Until then the light keeps swinging, even while it sees the player.
 */
#include "levels/ringbell/detection/Radar.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Light.h"

using engine::Mathf;
using engine::Vector3;

void Radar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("radarRotationAngle", radarRotationAngle);
    v.Field("radarRotationSpeed", radarRotationSpeed);
    v.Field("timeToSpotPlayer", timeToSpotPlayer);
    v.Field("viewDistance", viewDistance);
    v.Field("_AI", _AI);
    v.Field("viewMask", viewMask);
    v.Field("spotLight", spotLight);
}

void Radar::Start() {
    const std::string where = transform().HierarchyPath() + ": Radar";
    if (engine::Light* light = spotLight.get()) {
        spotLightOrignalColor = light->color;
        // The watched cone is the light's own, so what looks lit is what gets tested, as far as
        // viewDistance reaches.
        viewAngle = light->spotAngle;
    } else {
        engine::Log::Error(where + " has no spotLight");
    }
    if (engine::GameObject* player = engine().FindWithTag("Player")) {
        // Looked up once here; if none is found, CanSeePlayer stays false for good.
        player_ = player->transform();
    } else {
        engine::Log::Error(where + " finds no object tagged Player to watch");
    }
    if (timeToSpotPlayer <= 0.0F) {
        engine::Log::Error(where + ".timeToSpotPlayer must be above 0");
    }
}

bool Radar::CanSeePlayer() const {
    const engine::Transform* player = player_.get();
    if (player == nullptr) {
        return false;
    }
    const Vector3 origin = transform().position();
    const Vector3 toPlayer = player->position() - origin;
    // Distance and angle are checked before the ray, which spares the physics query for a player
    // out of reach. spotAngle is the full width, so a light of 60 degrees sees less than 30 to
    // each side.
    if (toPlayer.magnitude() >= viewDistance ||
        Vector3::Angle(transform().forward(), toPlayer) >= viewAngle / 2.0F) {
        return false;
    }
    engine::RaycastHit hit;
    // The first collider on the line has to be the player's own, so anything solid in between
    // hides the player.
    return engine::Physics::Raycast(origin, toPlayer, hit) && hit.collider &&
           hit.collider->CompareTag("Player");
}

void Radar::Update() {
    const float frame = time().deltaTime();
    playerVisibleTimer += CanSeePlayer() ? frame : -frame;
    playerVisibleTimer = Mathf::Clamp(playerVisibleTimer, 0.0F, timeToSpotPlayer);
    if (engine::Light* light = spotLight.get()) {
        // With 2 s needed, 0.5 s of sight tints the light a quarter of the way to red.
        const float seen = timeToSpotPlayer > 0.0F ? playerVisibleTimer / timeToSpotPlayer : 1.0F;
        light->color = engine::Color::Lerp(spotLightOrignalColor, engine::Color::red(), seen);
    }
    if (playerVisibleTimer >= timeToSpotPlayer) {
        // Ends the updates, so a full timer is reported once; the return then skips the swing.
        gameObject().SetActive(false);
        if (GameManager* gm = GameManager::GM.get(); gm != nullptr && gm->LM) {
            if (FollowAI* catcher = _AI.get()) {
                gm->LM->PlayerDetected(*catcher);
            } else {
                gm->LM->PlayerDetected();
            }
        }
        return;
    }
    Swing();
}

void Radar::Swing() {
    // As the camera's sweep: the rotation's raw components read as degrees, so the swing centres
    // on yaw 0 whatever yaw the light was placed with.
    const engine::Quaternion q = transform().localRotation();
    // The shared game clock drives the swing, so lights with equal speeds move in step, and one
    // that was switched off rejoins at the current phase.
    const auto clock = static_cast<float>(time().time());
    transform().SetLocalRotation(engine::Quaternion::Euler(
        q.x, q.y + Mathf::Sin(clock * radarRotationSpeed) * radarRotationAngle, q.z));
}

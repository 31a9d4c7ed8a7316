/*
 * Swaps a marked glass panel for its loose pieces and sends out a blast from where it stood.
 * BreakGlass checks the marks, schedules the panel's destruction, has PlacePieces put the copy in
 * the same pose, then pushes the bodies within the radius and plays the sound. The force and the
 * sound come from the level's TemperedGlassHandler, so without one the panel still breaks, but
 * silently and without a push.
 */
#include "levels/glassbridge/bridge/Break.h"

#include <memory>
#include <vector>

#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Resources.h"

using engine::Quaternion;
using engine::Vector3;

void Break::Operations(engine::OperationTable& table) {
    table.Add("BreakGlass", &Break::BreakGlass);
}

void Break::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("brokenObject", brokenObject);
    v.Field("radius", radius);
    v.Field("power", power);
    v.Field("upwards", upwards);
    v.Field("istempered", istempered);
    v.Field("renderer_", renderer_);
    v.Field("isGlass", isGlass);
}

void Break::BreakGlass() {
    // A panel already going this frame has shattered once; a second call must not double it.
    if (!isGlass || !istempered || gameObject().isDestroying()) {
        return;
    }
    const engine::Transform& panel = transform();
    const Vector3 position = panel.position();
    engine().Destroy(gameObject());
    // The pieces come before the sphere query below, so that their bodies can be among those it
    // finds.
    PlacePieces(position, panel.rotation(), panel.localScale());

    const TG::GameManager* level = TG::GameManager::Instance();
    const TemperedGlassHandler* handler =
        level != nullptr ? level->temperedGlassHandler.get() : nullptr;
    if (handler == nullptr) {
        engine::Log::Error(panel.HierarchyPath() +
                           ": Break finds no temperedGlassHandler on TG.GameManager; the shatter "
                           "pushes nothing and makes no sound");
        return;
    }
    // A power of 300 with a forceGlassBreak of 1.5 pushes with 450; a factor of 0 leaves the
    // pieces without a push.
    const float force = power * handler->forceGlassBreak;
    for (const engine::Collider* collider : engine::Physics::OverlapSphere(position, radius)) {
        // Colliders with no rigidbody, such as fixed scenery, are passed over.
        if (engine::Rigidbody* body = collider->attachedRigidbody()) {
            body->AddExplosionForce(force, position, radius, upwards);
        }
    }
    engine::AudioSource::PlayClipAtPoint(handler->glassBreak, position);
}

void Break::PlacePieces(Vector3 position, Quaternion rotation, Vector3 scale) {
    if (brokenObject.empty()) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": Break has no brokenObject; the panel vanishes without pieces");
        return;
    }
    const std::shared_ptr<const engine::Template> pieces =
        engine().resources().LoadTemplate(brokenObject);
    engine::GameObject* copy = pieces ? engine().Instantiate(*pieces) : nullptr;
    if (copy == nullptr) {
        return;
    }
    // The copy takes the panel's world position and rotation but its local scale, so the sizes
    // match when both parents are unscaled.
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->transform().SetLocalScale(scale);
}

/*
 * Ties Collider and Rigidbody components to Bullet objects and runs the step. Collider changes
 * mark records dirty and body changes can queue a rebuild; Flush places colliders first and
 * rebuilds bodies after, since placing queues rebuilds. Step flushes, takes over changes from the
 * scene, simulates, writes poses back, and lets the broadphase catch up before trigger events go
 * out. The trigger tracker skips exact tests by changedStep and movedStep, so code that moves or
 * reshapes an object has to stamp it. A body leaves the world before its shape or kind changes.
 */
#include "platform/engine/physics/bullet/WorldCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/bullet/BulletMath.h"

namespace engine::physics {
namespace {

// The mobile engines' default material (Bullet multiplies the two sides' values).
constexpr btScalar kFriction = 0.6F;
// Below these speeds for two seconds a body falls asleep.
constexpr btScalar kLinearSleepSpeed = 0.1F;
constexpr btScalar kAngularSleepSpeed = 0.1F;
// Compounds search their children through a tree only when they have many.
constexpr std::size_t kTreeChildren = 8;
constexpr float kScaleTolerance = 1e-5F;
// Fewer new objects than this never make the broadphase rebuild its trees.
constexpr std::size_t kFreshObjects = 16;

// Collision groups: which kinds of object pair up in the broadphase. Static and kinematic
// solids need a dynamic body to collide with; a trigger pair needs a Rigidbody on one side.
enum Group : int {
    kStatic = 1,
    kKinematic = 2,
    kDynamic = 4,
    kFreeTrigger = 8,
    kBodyTrigger = 16,
};

int GroupOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return kStatic;
        case BodyKind::Kinematic:
            return kKinematic;
        case BodyKind::Dynamic:
            return kDynamic;
        case BodyKind::FreeTrigger:
            return kFreeTrigger;
        case BodyKind::BodyTrigger:
            return kBodyTrigger;
    }
    return 0;
}

// Both sides have to accept each other, so the masks mirror one another. A static solid and a free
// trigger leave each other out, as there is no Rigidbody between them, while a static solid and a
// body trigger list each other.
int MaskOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return kDynamic | kBodyTrigger;
        case BodyKind::Kinematic:
            return kDynamic | kFreeTrigger | kBodyTrigger;
        case BodyKind::Dynamic:
            return kStatic | kKinematic | kDynamic | kFreeTrigger | kBodyTrigger;
        case BodyKind::FreeTrigger:
            return kKinematic | kDynamic | kBodyTrigger;
        case BodyKind::BodyTrigger:
            return kStatic | kKinematic | kDynamic | kFreeTrigger | kBodyTrigger;
    }
    return 0;
}

// The tolerance grows with the scale but stops shrinking below 1: around 100 a difference of up to
// 0.001 passes as equal, around 0.5 only up to 0.00001. Without it, rounding in a world scale
// could rebuild shapes again and again.
bool ScaleDiffers(Vector3 a, Vector3 b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(a[axis] - b[axis]) > kScaleTolerance * std::max(1.0F, std::abs(b[axis]))) {
            return true;
        }
    }
    return false;
}

// Layers become bits of a 32-bit mask, so a number outside 0 to 31 falls back to 0 instead of
// shifting out of range.
int LayerOf(const GameObject& object) {
    const int layer = object.layer();
    return layer >= 0 && layer < 32 ? layer : 0;
}

std::string Describe(const Component& component) {
    return component.type().name + " on " + component.transform().HierarchyPath();
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* up = transform.parent(); up != nullptr; up = up->parent()) {
        ++depth;
    }
    return depth;
}

// The mobile engines' drag divides the speed by (1 + drag * step) each step; Bullet multiplies
// it by (1 - damping) ^ step.
btScalar DampingFor(float drag, float step) {
    if (drag <= 0.0F || step <= 0.0F) {
        return 0;
    }
    // With drag 1 and a step of 0.02, one step keeps 1 / 1.02 of the speed. Over the 50 steps of a
    // second that leaves 0.372, so the damping is 0.628, and 0.372 ^ 0.02 gives 1 / 1.02 again.
    return 1.0F - std::pow(1.0F / (1.0F + drag * step), 1.0F / step);
}

btVector3 Factors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0F : 1.0F, HasAll(constraints, y) ? 0.0F : 1.0F,
            HasAll(constraints, z) ? 0.0F : 1.0F};
}

btRigidBody& RigidOf(BodyRecord& body) {
    return static_cast<btRigidBody&>(*body.object);
}

// Trigger pairs are tested after the step by the trigger tracker, not here.
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

}  // namespace

bool WorldCore::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                    btBroadphaseProxy* b) const {
    // An overlap filter callback takes the place of Bullet's own test of groups and masks, so that
    // test has to be made here.
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const BodyRecord& first = BodyOf(*static_cast<const btCollisionObject*>(a->m_clientObject));
    const BodyRecord& second = BodyOf(*static_cast<const btCollisionObject*>(b->m_clientObject));
    // Triggers under a Rigidbody are objects of their own that carry it in attached, and this
    // keeps them from pairing with their own body or with each other.
    if (first.attached != nullptr && first.attached == second.attached) {
        return false;
    }
    // A pair with a trigger side matters only to a listener.
    if ((IsTriggerKind(first.kind) || IsTriggerKind(second.kind)) && !first.listens &&
        !second.listens) {
        return false;
    }
    // The layers of a body are the union over its pieces, so this answers for the bodies as
    // wholes; the trigger tracker checks the layers of the two colliders again.
    return layers_.AnyCollide(first.layers, second.layers);
}

WorldCore::WorldCore(Engine& engine) : dampingStep_(engine.time().fixedDeltaTime()) {
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // Pairs are searched once per step for all that moved, not at every move.
    broadphase_.m_deferedcollide = true;
    dispatcher_.setNearCallback(SolidPairsOnly);
    world_.setGravity(btVector3(0, -9.81F, 0));
    // Resting objects keep their boxes; the world refreshes only what moves.
    world_.setForceUpdateAllAabbs(false);
}

WorldCore::~WorldCore() {
    for (const auto& body : bodies_) {
        // Objects leave the world while all records and shapes still exist, since removing one can
        // look up its neighbours through the broadphase.
        RemoveFromWorld(*body);
    }
    // Objects go before systems, so none should be left; if one is, it must not call back.
    for (const auto& record : colliders_) {
        record->collider->record_ = nullptr;
        record->collider->world_ = nullptr;
    }
    for (const auto& body : bodies_) {
        if (body->rigidbody != nullptr) {
            body->rigidbody->record_ = nullptr;
            body->rigidbody->world_ = nullptr;
        }
    }
}

// --- Registration --------------------------------------------------------------------------

void WorldCore::AddCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    collider.record_ = record.get();
    MarkDirty(*record);
    colliders_.push_back(std::move(record));
}

void WorldCore::RemoveCollider(Collider& collider) {
    ColliderRecord* record = std::exchange(collider.record_, nullptr);
    if (record == nullptr) {
        return;
    }
    // The tracker, the body and dirty_ all hold plain pointers to the record, and the body uses
    // its shape, so each lets go before the last line destroys it.
    triggers_.Forget(*record);
    Unplace(*record);
    std::erase(dirty_, record);
    std::erase_if(colliders_, [record](const auto& each) { return each.get() == record; });
}

void WorldCore::ColliderChanged(Collider& collider) {
    if (collider.record_ != nullptr) {
        MarkDirty(*collider.record_);
    }
}

void WorldCore::AddRigidbody(Rigidbody& rigidbody) {
    auto body = std::make_unique<BodyRecord>();
    body->kind = rigidbody.isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
    body->rigidbody = &rigidbody;
    body->attached = &rigidbody;
    body->transform = &rigidbody.transform();
    const btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape_);
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setLinearVelocity(ToBullet(rigidbody.velocity_));
    rigid->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    rigid->setUserPointer(body.get());
    body->object = std::move(rigid);
    rigidbody.record_ = body.get();
    QueueRebuild(*body);
    // Colliders at or below this transform may now belong to the new body, so the next Flush looks
    // up the Rigidbody of every collider.
    attachmentsDirty_ = true;
    bodies_.push_back(std::move(body));
}

void WorldCore::RemoveRigidbody(Rigidbody& rigidbody) {
    BodyRecord* body = std::exchange(rigidbody.record_, nullptr);
    if (body == nullptr) {
        return;
    }
    btRigidBody& rigid = RigidOf(*body);
    rigidbody.velocity_ = FromBullet(rigid.getLinearVelocity());
    rigidbody.angularVelocity_ = FromBullet(rigid.getAngularVelocity());
    // Its colliders stay, as static ones or with a Rigidbody further up.
    for (ColliderRecord* piece : body->pieces) {
        // The body is destroyed below, so Unplace must find no owner when the piece is placed
        // again.
        piece->owner = nullptr;
        MarkDirty(*piece);
    }
    body->pieces.clear();
    RemoveBody(*body);
    attachmentsDirty_ = true;
}

void WorldCore::RigidbodyChanged(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    // A body that is not in the world yet needs nothing here, because its queued rebuild reads the
    // settings when it runs.
    if (body == nullptr || !body->inWorld) {
        return;
    }
    btRigidBody& rigid = RigidOf(*body);
    if ((body->kind == BodyKind::Kinematic) != rigidbody.isKinematic_) {
        // Switching starts the body from rest, and it pairs with other kinds of object now.
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        body->hasTarget = false;
        // body->kind still holds the old kind, which RemoveFromWorld goes by: a body leaving as
        // kinematic wakes the ones around it. The new kind is set after that.
        RebuildBody(*body);
        return;
    }
    ApplySettings(*body);
    if (body->kind == BodyKind::Dynamic) {
        // A sleeping body would not respond to new settings, such as gravity switched on, until
        // something else woke it.
        rigid.activate(true);
    }
}

// The flag keeps a record from standing in dirty_ twice. Flush clears it before Place, so a record
// marked again from then on is queued anew.
void WorldCore::MarkDirty(ColliderRecord& record) {
    if (!record.dirty) {
        record.dirty = true;
        dirty_.push_back(&record);
    }
}

void WorldCore::QueueRebuild(BodyRecord& body) {
    if (!body.needsRebuild) {
        body.needsRebuild = true;
        rebuild_.push_back(&body);
    }
}

// --- Building ------------------------------------------------------------------------------

Rigidbody* WorldCore::FindAttached(Transform& transform) {
    for (Transform* up = &transform; up != nullptr; up = up->parent()) {
        if (auto* rigidbody = up->gameObject().GetComponent<Rigidbody>()) {
            // The nearest Rigidbody decides even when it has no record: the answer is then null,
            // and the search does not go on to one further up.
            return rigidbody->record_ != nullptr ? rigidbody : nullptr;
        }
    }
    return nullptr;
}

void WorldCore::Flush() {
    if (dirty_.empty() && rebuild_.empty() && !attachmentsDirty_) {
        return;
    }
    if (std::exchange(attachmentsDirty_, false)) {
        for (const auto& record : colliders_) {
            if (FindAttached(record->collider->transform()) != record->attached) {
                MarkDirty(*record);
            }
        }
    }
    while (!dirty_.empty()) {
        std::vector<ColliderRecord*> batch;
        // The list is swapped out before the loop, so a record marked during Place goes into the
        // next round instead of growing the list being walked.
        batch.swap(dirty_);
        for (ColliderRecord* record : batch) {
            record->dirty = false;
            Place(*record);
        }
    }
    std::vector<BodyRecord*> bodies;
    bodies.swap(rebuild_);
    for (BodyRecord* body : bodies) {
        // RebuildBody can run ahead of this list, from Unplace for example, and clears only the
        // flag; an entry that is already done, or doubled, is skipped here.
        if (body->needsRebuild) {
            RebuildBody(*body);
        }
    }
}

// Brings one collider up to date. If shape, scale, trigger flag and Rigidbody are as built it
// returns early; otherwise the collider leaves its body, gets a new shape and joins again. A solid
// under a Rigidbody becomes a piece of that body, while a static solid or a trigger gets an object
// of its own.
void WorldCore::Place(ColliderRecord& record) {
    Collider& collider = *record.collider;
    Transform& transform = collider.transform();
    Rigidbody* attached = FindAttached(transform);
    ColliderShape description = collider.shape();
    const bool trigger = collider.isTrigger();
    const Vector3 scale = transform.lossyScale();
    const bool moved = std::exchange(record.parent, transform.parent()) != transform.parent();
    // The owner is null for a new collider, one whose body was removed and one that got no shape
    // last time, and each of these takes the full path.
    if (record.owner != nullptr && record.attached == attached && record.trigger == trigger &&
        description.SameAs(record.builtFrom) && !ScaleDiffers(scale, record.builtScale)) {
        // Same shape; a collider of a body that changed parent needs its place in it again.
        if (moved && record.owner->rigidbody != nullptr) {
            QueueRebuild(*record.owner);
        }
        return;
    }
    Unplace(record);
    // Holds the description as the collider gave it, before the switch to a convex hull below;
    // otherwise it would never compare equal again and each poll would rebuild the collider.
    record.builtFrom = description;
    record.builtScale = scale;
    record.trigger = trigger;
    record.attached = attached;
    record.layer = LayerOf(collider.gameObject());
    record.listens = collider.gameObject().listensToTriggers();
    record.changedStep = step_;
    if (description.kind == ColliderShape::Kind::TriangleMesh && (attached != nullptr || trigger)) {
        Log::Warning(Describe(collider) +
                     " is not convex, but only static solid colliders can use a mesh's triangles; "
                     "it uses the mesh's convex hull");
        description.kind = ColliderShape::Kind::ConvexMesh;
    }
    record.built = BuildShape(description, scale, Describe(collider));
    if (record.built.shape == nullptr) {
        return;
    }
    if (!IsWithinWorld(transform.position())) {
        Log::Error(Describe(collider) + " lies beyond " +
                   std::to_string(static_cast<int>(kMaxCoordinate)) +
                   " m from the origin; physics keeps it at that edge");
    }
    if (attached != nullptr && !trigger) {
        BodyRecord& body = *attached->record_;
        // Pieces stay sorted by creation index in whatever order colliders are placed, so a
        // compound gets its children in the same order each time.
        const auto at = std::ranges::upper_bound(
            body.pieces, collider.creationIndex(), {},
            [](const ColliderRecord* piece) { return piece->collider->creationIndex(); });
        body.pieces.insert(at, &record);
        record.owner = &body;
        QueueRebuild(body);
        return;
    }
    AddStandalone(record, attached);
}

void WorldCore::AddStandalone(ColliderRecord& record, Rigidbody* attached) {
    Transform& transform = record.collider->transform();
    auto body = std::make_unique<BodyRecord>();
    // A trigger under a Rigidbody stays a separate object that follows its transform through
    // SyncPoses; as a piece of the body it would add contacts and mass.
    body->kind = !record.trigger       ? BodyKind::Static
                 : attached != nullptr ? BodyKind::BodyTrigger
                                       : BodyKind::FreeTrigger;
    body->attached = attached;
    body->transform = &transform;
    body->pieces.push_back(&record);
    body->frame = record.built.offset;
    body->frameInverse = body->frame.inverse();
    body->builtScale = record.builtScale;
    body->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *body->object;
    object.setCollisionShape(record.built.shape.get());
    object.setUserPointer(body.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setFriction(kFriction);
    object.setWorldTransform(PoseOf(transform) * body->frame);
    // Moves only when its transform does, and then the world refreshes its box itself.
    object.forceActivationState(ISLAND_SLEEPING);
    body->movedStep = step_;
    record.owner = body.get();
    record.local.setIdentity();
    AddToWorld(*body);
    bodies_.push_back(std::move(body));
}

void WorldCore::Unplace(ColliderRecord& record) {
    BodyRecord* owner = std::exchange(record.owner, nullptr);
    if (owner == nullptr) {
        return;
    }
    if (owner->rigidbody != nullptr) {
        // Rebuilt at once: the body must let go of the shape before the shape goes.
        std::erase(owner->pieces, &record);
        RebuildBody(*owner);
    } else {
        RemoveBody(*owner);
    }
}

// Takes the body out of the world, shapes it, applies the settings and puts it back, for bodies
// with a Rigidbody only. The order matters: the inertia comes from the new shape, and the
// broadphase box and pairs are made on the way in.
void WorldCore::RebuildBody(BodyRecord& body) {
    body.needsRebuild = false;
    RemoveFromWorld(body);
    const btTransform objectPose = PoseOf(*body.transform);
    ShapeBody(body, objectPose);
    for (ColliderRecord* piece : body.pieces) {
        piece->changedStep = step_;
    }
    body.kind = body.rigidbody->isKinematic_ ? BodyKind::Kinematic : BodyKind::Dynamic;
    ApplySettings(body);
    btRigidBody& rigid = RigidOf(body);
    // The Bullet object sits at body.frame within the transform, not at the transform's own
    // origin, so frame is applied on the way in and frameInverse in WriteBack on the way out.
    const btTransform pose = objectPose * body.frame;
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    body.movedStep = step_;
    AddToWorld(body);
}

// Gives the body its shape: none, its one collider's, or a compound about the centre of mass.
void WorldCore::ShapeBody(BodyRecord& body, const btTransform& objectPose) {
    btRigidBody& rigid = RigidOf(body);
    const btTransform toObject = objectPose.inverse();
    body.builtScale = body.transform->lossyScale();
    // Keeps the old compound alive until this method ends, by which time the rigid body points at
    // its new shape.
    const std::unique_ptr<btCompoundShape> previous = std::move(body.compound);
    std::vector<btTransform> placements;
    for (const ColliderRecord* piece : body.pieces) {
        placements.push_back(toObject * PoseOf(piece->collider->transform()) * piece->built.offset);
    }
    if (body.pieces.empty()) {
        body.frame.setIdentity();
        body.unitInertia.setValue(1, 1, 1);
        rigid.setCollisionShape(&emptyShape_);
    } else if (body.pieces.size() == 1) {
        // A single piece is used without a compound around it. The body's frame becomes the place
        // of that shape, so the piece itself needs no local transform.
        ColliderRecord& piece = *body.pieces.front();
        body.frame = placements.front();
        piece.local.setIdentity();
        // Worked out for a mass of 1, so a later change of mass only scales it and needs no new
        // shape.
        piece.built.shape->calculateLocalInertia(1, body.unitInertia);
        rigid.setCollisionShape(piece.built.shape.get());
    } else {
        const std::size_t count = body.pieces.size();
        auto compound =
            std::make_unique<btCompoundShape>(count > kTreeChildren, static_cast<int>(count));
        btScalar volume = 0;
        for (std::size_t i = 0; i < count; ++i) {
            compound->addChildShape(placements[i], body.pieces[i]->built.shape.get());
            volume += body.pieces[i]->built.volume;
        }
        // Mass shares by volume, adding up to 1: the inertia comes out per unit of mass.
        std::vector<btScalar> shares;
        for (const ColliderRecord* piece : body.pieces) {
            // Volumes of 3 and 1 give shares of 0.75 and 0.25. If no piece has volume they share
            // alike, which avoids a division by zero.
            shares.push_back(volume > 0 ? piece->built.volume / volume
                                        : 1.0F / static_cast<btScalar>(count));
        }
        btTransform principal;
        // Finds the centre of mass and the axes along which the inertia is diagonal. Bullet stores
        // just that diagonal, so the children are then moved into this frame.
        compound->calculatePrincipalAxisTransform(shares.data(), principal, body.unitInertia);
        const btTransform fromPrincipal = principal.inverse();
        for (std::size_t i = 0; i < count; ++i) {
            body.pieces[i]->local = fromPrincipal * placements[i];
            // With false the compound's box is left alone until all children have moved, and
            // recalculateLocalAabb then works it out once.
            compound->updateChildTransform(static_cast<int>(i), body.pieces[i]->local, false);
        }
        compound->recalculateLocalAabb();
        body.frame = principal;
        rigid.setCollisionShape(compound.get());
        body.compound = std::move(compound);
    }
    body.frameInverse = body.frame.inverse();
}

void WorldCore::ApplySettings(BodyRecord& body) {
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = RigidOf(body);
    const bool kinematic = settings.isKinematic_;
    if (kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // A unit inertia of (0.4, 0.4, 0.4) and a mass of 5 give (2, 2, 2).
        rigid.setMassProps(settings.mass_, body.unitInertia * settings.mass_);
    }
    // setMassProps marks massless bodies static; a kinematic body must not be.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (body.pieces.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    rigid.setCollisionFlags(flags);
    // Without this flag Bullet would put the world's gravity over the body's own value when it is
    // added, and bodies with useGravity_ off would fall.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyGravity(body);
    rigid.setDamping(DampingFor(settings.drag_, dampingStep_),
                     DampingFor(settings.angularDrag_, dampingStep_));
    const RigidbodyConstraints frozen = settings.constraints_;
    rigid.setLinearFactor(Factors(frozen, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    rigid.setAngularFactor(Factors(frozen, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    rigid.setFriction(kFriction);
    rigid.setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    rigid.updateInertiaTensor();
}

void WorldCore::ApplyGravity(BodyRecord& body) {
    const Rigidbody& settings = *body.rigidbody;
    const bool falls = settings.useGravity_ && !settings.isKinematic_;
    // Bullet turns the acceleration into a force with the body's current mass, which is why
    // ApplySettings sets the mass first.
    RigidOf(body).setGravity(falls ? world_.getGravity() : btVector3(0, 0, 0));
}

void WorldCore::AddToWorld(BodyRecord& body) {
    // Both values are gathered again before the object enters the world, because PairFilter reads
    // them when new pairs are made.
    body.layers = 0;
    body.listens = false;
    for (const ColliderRecord* piece : body.pieces) {
        body.layers |= 1U << static_cast<unsigned>(piece->layer);
        body.listens = body.listens || piece->listens;
    }
    // Group 0 meets no mask, so a body without colliders is simulated but forms no pairs.
    const int group = body.pieces.empty() ? 0 : GroupOf(body.kind);
    // A kinematic body without solid colliders pairs with nothing and nothing looks for it: the
    // broadphase keeps it out of its trees. A dynamic one stays findable, to be woken.
    const int mask = group == 0 && body.kind == BodyKind::Kinematic ? 0 : MaskOf(body.kind);
    if (body.rigidbody != nullptr) {
        btRigidBody& rigid = RigidOf(body);
        world_.addRigidBody(&rigid, group, mask);
        // A kinematic body at rest falls asleep like any other (a held candy piece costs the
        // step nothing); every move the world hands it wakes it first.
        if (body.kind == BodyKind::Kinematic) {
            rigid.activate(true);
        } else if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
            // An ordinary state change does not lead out of DISABLE_DEACTIVATION; the forced one
            // lets the body fall asleep again.
            rigid.forceActivationState(ACTIVE_TAG);
        }
    } else {
        world_.addCollisionObject(body.object.get(), group, mask);
    }
    body.inWorld = true;
    watch_.Add(body);
    ++freshObjects_;
    freshStep_ = step_;
}

void WorldCore::RemoveFromWorld(BodyRecord& body) {
    if (!body.inWorld) {
        return;
    }
    if (body.kind != BodyKind::Dynamic) {
        // Has to come before the removal, which takes away the broadphase proxy that WakeAround
        // gets the box from.
        WakeAround(*body.object);
    }
    if (body.rigidbody != nullptr) {
        world_.removeRigidBody(&RigidOf(body));
    } else {
        world_.removeCollisionObject(body.object.get());
    }
    body.inWorld = false;
    watch_.Remove(body);
}

// Bulk additions leave the broadphase's trees lopsided, which slows every ray. Once the new
// objects have settled into the tree for resting objects (two broadphase passes), rebuild both.
void WorldCore::OptimizeTreesIfGrown() {
    // Of 100 objects at least 25 have to be new; up to 64 objects the floor of 16 decides. If the
    // last one was added in step 7, the rebuild can come from step 9 on.
    if (freshObjects_ >= kFreshObjects && freshObjects_ * 4 >= watch_.size() &&
        step_ >= freshStep_ + 2) {
        broadphase_.optimize();
        freshObjects_ = 0;
    }
}

void WorldCore::RemoveBody(BodyRecord& body) {
    RemoveFromWorld(body);
    // rebuild_ holds plain pointers, so the entry goes first. The next line destroys the record,
    // and the reference must not be used after it.
    std::erase(rebuild_, &body);
    std::erase_if(bodies_, [&body](const auto& each) { return each.get() == &body; });
}

// Filters are applied when pairs are made: a body whose filter inputs changed joins again.
void WorldCore::Refile(BodyRecord& body) {
    if (!body.inWorld) {
        return;
    }
    RemoveFromWorld(body);
    AddToWorld(body);
    for (ColliderRecord* piece : body.pieces) {
        // Changed filters can bring two objects together without either having moved, so the
        // tracker has to test them and not repeat its last answer.
        piece->changedStep = step_;
    }
}

// --- Keeping up with the scene -------------------------------------------------------------

void WorldCore::Sync(std::uint32_t layers) {
    Flush();
    // A layer changed since the last step may put a body on the query's layers.
    SyncPoses(GameObject::layerVersion() == polledLayerVersion_ ? layers
                                                                : LayeredWatch::kAllLayers);
}

// Compares each collider's layer, listeners, parent and mesh description with what its record
// holds. A new layer or listener state refiles the body at once, while a new parent or mesh only
// marks the record, which is why Step flushes again right after.
void WorldCore::PollColliders() {
    polledLayerVersion_ = GameObject::layerVersion();
    for (const auto& record : colliders_) {
        const Collider& collider = *record->collider;
        const int layer = LayerOf(collider.gameObject());
        if (layer != record->layer) {
            record->layer = layer;
            record->changedStep = step_;
            if (record->owner != nullptr) {
                Refile(*record->owner);
            }
        }
        if (const bool listens = collider.gameObject().listensToTriggers();
            listens != record->listens) {
            // Its pairs were not tracked while nobody listened: they are found and tested afresh.
            record->listens = listens;
            record->changedStep = step_;
            if (record->owner != nullptr) {
                Refile(*record->owner);
            }
        }
        if (collider.transform().parent() != record->parent) {
            MarkDirty(*record);
            // Other colliders below the moved object keep their own parent but may have a
            // different Rigidbody above them, so Flush checks them all.
            attachmentsDirty_ = true;
        }
        const ColliderShape::Kind kind = record->builtFrom.kind;
        if ((kind == ColliderShape::Kind::ConvexMesh ||
             kind == ColliderShape::Kind::TriangleMesh) &&
            !collider.shape().SameAs(record->builtFrom)) {
            MarkDirty(*record);
        }
    }
}

void WorldCore::SyncPoses(std::uint32_t layers) {
    bool reshaped = false;
    watch_.TakeMoves(layers, [this, &reshaped](BodyRecord& body) {
        if (ScaleDiffers(body.transform->lossyScale(), body.builtScale)) {
            // The scale is built into the shapes, so a new pose cannot follow it and the pieces
            // have to be placed again.
            for (ColliderRecord* piece : body.pieces) {
                MarkDirty(*piece);
            }
            // Queued even when the body has no pieces: its builtScale is renewed in ShapeBody, and
            // until then the scale would differ on each pass.
            if (body.rigidbody != nullptr) {
                QueueRebuild(body);
            }
            reshaped = true;
            // No teleport is needed, because building again also takes the current pose.
            return;
        }
        Teleport(body);
    });
    if (reshaped) {
        // Waits until the watch has finished its pass, since building takes bodies out of the
        // watch and adds them again.
        Flush();
    }
}

void WorldCore::Teleport(BodyRecord& body) {
    const btTransform pose = PoseOf(*body.transform) * body.frame;
    const bool scenery = body.kind == BodyKind::Static;
    // Scenery wakes bodies at both places: here those resting on it where it was, and after the
    // box is updated those it has arrived at.
    if (scenery) {
        WakeAround(*body.object);
    }
    body.object->setWorldTransform(pose);
    if (body.rigidbody != nullptr) {
        btRigidBody& rigid = RigidOf(body);
        // Also the pose it moved from, so a kinematic body gets no speed out of the jump.
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
    }
    // The world refreshes the boxes of active objects only, so without this a sleeping trigger or
    // static solid would still be found at its old place.
    world_.updateSingleAabb(body.object.get());
    if (scenery) {
        WakeAround(*body.object);
    }
    body.movedStep = step_;
}

// Bodies asleep on scenery that moves or goes away must notice; Bullet wakes them only for
// bodies that move themselves.
void WorldCore::WakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr || !object.hasContactResponse()) {
        return;
    }
    nearby_.clear();
    queries_.InBox(proxy->m_aabbMin, proxy->m_aabbMax, nearby_);
    for (const BodyRecord* other : nearby_) {
        if (other->kind == BodyKind::Dynamic) {
            other->object->activate();
        }
    }
}

// The broadphase moves objects it has not updated for two pair searches to its tree for resting
// objects, and a teleport moves them back: a trigger carried along by its object would make
// that round trip every step. Touching what moved this step keeps it among the moving.
void WorldCore::KeepMoversInMovingTree() {
    for (const auto& body : bodies_) {
        // Active objects have just had their boxes refreshed by updateAabbs, so this is for the
        // inactive ones. At step 10 a move stamped 9 or 10 counts.
        if (body->inWorld && body->movedStep + 1 >= step_ && !body->object->isActive()) {
            world_.updateSingleAabb(body->object.get());
        }
    }
}

void WorldCore::ApplyTargets() {
    for (const auto& body : bodies_) {
        if (body->hasTarget && body->inWorld && body->kind == BodyKind::Kinematic) {
            body->object->activate(true);
            // Bullet derives the body's speed over the step from where it was to here.
            body->object->setWorldTransform(Pose(body->targetPosition, body->targetRotation) *
                                            body->frame);
            body->movedStep = step_;
        }
    }
}

void WorldCore::WriteBack() {
    moved_.clear();
    for (const auto& body : bodies_) {
        // Bodies that are asleep are left out, so their transforms are neither written nor marked.
        if (body->kind == BodyKind::Dynamic && body->inWorld && body->object->isActive()) {
            moved_.push_back({Depth(*body->transform), body.get()});
        } else if (body->hasTarget && body->inWorld) {
            body->hasTarget = false;
            body->transform->SetPositionAndRotation(body->targetPosition, body->targetRotation);
            watch_.Mark(*body);
        }
    }
    // Parents first: a child's own pose is the last word on where it is.
    if (!std::ranges::is_sorted(moved_, {}, &Moved::depth)) {
        std::ranges::stable_sort(moved_, {}, &Moved::depth);
    }
    // If a child body were written first, a parent then moving 2 along x would carry it along and
    // leave it 2 too far.
    for (const Moved& each : moved_) {
        BodyRecord& body = *each.body;
        const btTransform pose = body.object->getWorldTransform() * body.frameInverse;
        body.transform->SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                               FromBullet(pose.getRotation()));
        // Marked right after the write, or SyncPoses would take the simulation's own result for a
        // move made in the scene and teleport the body to it.
        watch_.Mark(body);
        body.movedStep = step_;
    }
}

void WorldCore::Step(float seconds) {
    // Counts up before anything else, so stamps made below carry this step's number. Stamps made
    // between steps carry the previous one, which the tracker still takes as fresh.
    ++step_;
    Flush();
    PollColliders();
    Flush();
    SyncPoses();
    if (seconds != dampingStep_) {
        dampingStep_ = seconds;
        for (const auto& body : bodies_) {
            if (body->rigidbody != nullptr && body->inWorld) {
                ApplySettings(*body);
            }
        }
    }
    ApplyTargets();
    // With 0 substeps Bullet takes the whole time as one step of that length instead of cutting it
    // into fixed ones.
    world_.stepSimulation(seconds, 0, seconds);
    WriteBack();
    // Children of moved bodies moved too; then the broadphase catches up for triggers and rays.
    SyncPoses();
    world_.updateAabbs();
    KeepMoversInMovingTree();
    // Called by hand, because deferred collision keeps single moves from searching for pairs; the
    // trigger tracker reads the result.
    world_.computeOverlappingPairs();
    OptimizeTreesIfGrown();
    std::vector<TriggerEvent> events;
    triggers_.Update(*broadphase_.getOverlappingPairCache(), contact_, layers_, step_, events);
    // Callbacks run last, when the step no longer walks any list that they could change by adding
    // or removing colliders and bodies.
    Deliver(events);
}

// --- Settings ------------------------------------------------------------------------------

Vector3 WorldCore::gravity() const {
    return FromBullet(world_.getGravity());
}

void WorldCore::SetGravity(Vector3 gravity) {
    world_.setGravity(ToBullet(gravity));
    for (const auto& body : bodies_) {
        if (body->rigidbody != nullptr) {
            ApplyGravity(*body);
            // A body asleep under the old gravity would otherwise stay where it is.
            body->object->activate();
        }
    }
}

void WorldCore::SetLayersCollide(int a, int b, bool collide) {
    layers_.Set(a, b, collide);
    for (const auto& body : bodies_) {
        Refile(*body);
    }
}

// --- Trigger events ------------------------------------------------------------------------

bool WorldCore::Live(const Collider* collider) {
    return collider != nullptr && collider->record_ != nullptr &&
           collider->record_->owner != nullptr && !collider->gameObject().isDestroying();
}

void WorldCore::Deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& event : events) {
        Collider* first = event.first.get();
        Collider* second = event.second.get();
        // Checked for each event and again between its two sides, because a callback may remove a
        // collider that the next call would name.
        if (!Live(first) || !Live(second)) {
            continue;
        }
        Notify(*first, *second, event.enter);
        if (Live(first) && Live(second)) {
            Notify(*second, *first, event.enter);
        }
    }
}

void WorldCore::Notify(Collider& receiver, Collider& other, bool enter) {
    // The components are copied as references first, since a callback may add or remove some and
    // upset a loop over the live list. One that is gone by its turn reads as null and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver.gameObject().components()) {
        components.emplace_back(component.get());
    }
    for (const Ref<Component>& reference : components) {
        Component* component = reference.get();
        if (component == nullptr) {
            continue;
        }
        try {
            if (enter) {
                component->OnTriggerEnter(other);
            } else {
                component->OnTriggerExit(other);
            }
        } catch (const std::exception& error) {
            // A callback that throws is logged and the remaining components still get the event.
            // Only exceptions derived from std::exception are caught.
            Log::Error(std::string(error.what()) + " (in " + component->type().name +
                       (enter ? ".OnTriggerEnter" : ".OnTriggerExit") + " of " +
                       component->transform().HierarchyPath() + ")");
        }
    }
}

}  // namespace engine::physics

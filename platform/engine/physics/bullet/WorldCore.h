#pragma once

// The Bullet world behind PhysicsWorld. Enabled colliders and Rigidbodies register here; their
// changes wait in lists until the next step or query builds them (Flush), and transforms moved
// by game code are found by comparing their poses with the last ones handed over (SyncPoses).
//
// One step: build what changed, take moved transforms, one Bullet step, write dynamic poses
// back (parents before children), refresh the broadphase, then find and deliver trigger events.

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/physics/bullet/LayerMatrix.h"
#include "platform/engine/physics/bullet/LayeredWatch.h"
#include "platform/engine/physics/bullet/PairingBroadphase.h"
#include "platform/engine/physics/bullet/Records.h"
#include "platform/engine/physics/bullet/SceneQueries.h"
#include "platform/engine/physics/bullet/ShapeContact.h"
#include "platform/engine/physics/bullet/TriggerTracker.h"

namespace engine {
class Engine;
}

namespace engine::physics {

class WorldCore {
public:
    explicit WorldCore(Engine& engine);
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void RigidbodyChanged(Rigidbody& rigidbody);

    // Builds the colliders and bodies that wait to be built; cheap when none do.
    void Flush();
    // Flush, then gives Bullet the transforms game code has moved, of the bodies with colliders
    // on any of these layers.
    void Sync(std::uint32_t layers = LayeredWatch::kAllLayers);
    void Step(float seconds);

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }

    SceneQueries& queries() { return queries_; }

private:
    // Pairs objects by kind (collision groups), layer and Rigidbody.
    class PairFilter final : public btOverlapFilterCallback {
    public:
        explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

    private:
        const LayerMatrix& layers_;
    };

    struct Moved {
        int depth = 0;
        BodyRecord* body = nullptr;
    };

    // The nearest Rigidbody up the hierarchy, if the world simulates it.
    static Rigidbody* FindAttached(Transform& transform);
    void MarkDirty(ColliderRecord& record);
    void QueueRebuild(BodyRecord& body);
    void Place(ColliderRecord& record);
    void Unplace(ColliderRecord& record);
    void AddStandalone(ColliderRecord& record, Rigidbody* attached);
    void RebuildBody(BodyRecord& body);
    void ShapeBody(BodyRecord& body, const btTransform& objectPose);
    void ApplySettings(BodyRecord& body);
    void ApplyGravity(BodyRecord& body);
    void AddToWorld(BodyRecord& body);
    void RemoveFromWorld(BodyRecord& body);
    void RemoveBody(BodyRecord& body);
    void Refile(BodyRecord& body);
    void PollColliders();
    void SyncPoses(std::uint32_t layers = LayeredWatch::kAllLayers);
    void OptimizeTreesIfGrown();
    void Teleport(BodyRecord& body);
    void WakeAround(const btCollisionObject& object);
    void KeepMoversInMovingTree();
    void ApplyTargets();
    void WriteBack();
    void Deliver(const std::vector<TriggerEvent>& events);
    static bool Live(const Collider* collider);
    static void Notify(Collider& receiver, Collider& other, bool enter);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    LayerMatrix layers_;
    PairFilter filter_{layers_};
    PairingBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btEmptyShape emptyShape_;
    ShapeContact contact_{configuration_};
    SceneQueries queries_{broadphase_, contact_};
    TriggerTracker triggers_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<ColliderRecord*> dirty_;
    std::vector<BodyRecord*> rebuild_;
    LayeredWatch watch_;
    // The objects' layer version when the colliders' layers were last read.
    std::uint64_t polledLayerVersion_ = 0;
    std::vector<Moved> moved_;
    std::vector<const BodyRecord*> nearby_;
    bool attachmentsDirty_ = false;
    // Objects added to the broadphase since its trees were last rebuilt, and when the last was.
    std::size_t freshObjects_ = 0;
    std::uint64_t freshStep_ = 0;
    std::uint64_t step_ = 0;
    float dampingStep_ = 0.0F;
};

}  // namespace engine::physics

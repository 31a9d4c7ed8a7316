/*
 * Passes the Collider base, its four shape classes and Rigidbody to RegisterType in one call, so a
 * further physics component needs both its include and its own line here.
 */
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>();
    RegisterType<BoxCollider>();
    RegisterType<SphereCollider>();
    RegisterType<CapsuleCollider>();
    RegisterType<MeshCollider>();
    RegisterType<Rigidbody>();
}

}  // namespace engine

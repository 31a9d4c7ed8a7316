#pragma once

namespace engine {

// Makes the physics components known to scene files by name ("BoxCollider", "Rigidbody", ...).
void RegisterPhysicsTypes();

}  // namespace engine

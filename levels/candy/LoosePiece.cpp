#include "levels/candy/LoosePiece.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/view/Camera.h"

namespace {

// Slower than this, in metres and radians a second, a piece counts as lying still.
constexpr float kStillSpeed = 0.2F;
constexpr float kStillSeconds = 0.5F;
// How far past the edge of the view, as a fraction of it, a piece is out of sight.
constexpr float kViewMargin = 0.2F;

}  // namespace

void LoosePiece::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("body", body);
}

void LoosePiece::FixedUpdate() {
    engine::Rigidbody* loose = body.get();
    if (loose == nullptr || loose->isKinematic()) {
        engine().Destroy(*this);
        return;
    }
    const bool still = loose->velocity().magnitude() < kStillSpeed &&
                       loose->angularVelocity().magnitude() < kStillSpeed;
    stillSeconds_ = still ? stillSeconds_ + time().deltaTime() : 0.0F;
    if (stillSeconds_ >= kStillSeconds || OutOfSight()) {
        loose->SetIsKinematic(true);
        engine().Destroy(*this);
    }
}

bool LoosePiece::OutOfSight() const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 at = camera->WorldToViewportPoint(transform().position());
    return at.z < 0.0F || at.x < -kViewMargin || at.x > 1.0F + kViewMargin || at.y < -kViewMargin ||
           at.y > 1.0F + kViewMargin;
}

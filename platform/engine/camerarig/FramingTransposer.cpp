/*
 * Eases a position towards the target plus offset, each axis with its own damping time.
 */
#include "platform/engine/camerarig/FramingTransposer.h"

#include <cmath>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {
namespace {

// ln(0.01): what is left of a gap after one damping time.
constexpr float kLogResidual = -4.6051702F;

float Eased(float current, float goal, float dampingSeconds, float deltaTime) {
    if (dampingSeconds <= 0.0F) {
        return goal;
    }
    // With a damping of 1 s, a step of 0.5 s keeps a tenth of the gap and two such steps keep
    // 0.01, just as one step of 1 s does, so the frame rate does not change the pace.
    const float keep = std::exp(kLogResidual / dampingSeconds * deltaTime);
    return goal + (current - goal) * keep;
}

}  // namespace

void FramingTransposer::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("followOffset", followOffset);
    visitor.Field("damping", damping);
}

Vector3 FramingTransposer::Place(Vector3 current, Vector3 target, float deltaTime) const {
    const Vector3 goal = target + offset();
    return {Eased(current.x, goal.x, damping.x, deltaTime),
            Eased(current.y, goal.y, damping.y, deltaTime),
            Eased(current.z, goal.z, damping.z, deltaTime)};
}

}  // namespace engine

/*
 * Maps input to speed along two straight lines meeting at walkSpeed: with speeds 2 and 4, an input
 * of 0.75 gives 3.
 */
#include "platform/engine/character/MovementSpeed.h"

#include "platform/engine/math/Mathf.h"

namespace engine {

float MovementSpeed::SpeedFor(float magnitude) const {
    const float m = Mathf::Clamp01(magnitude);
    if (m <= 0.5F) {
        return Mathf::Lerp(0.0F, walkSpeed, m * 2.0F);
    }
    return Mathf::Lerp(walkSpeed, runningSpeed, (m - 0.5F) * 2.0F);
}

}  // namespace engine

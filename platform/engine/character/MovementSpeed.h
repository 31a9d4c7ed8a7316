#pragma once

// A speed profile of the character kit: how fast the character goes at full input, how quickly
// its speed and its animation follow the input, and how fast it turns.

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

struct MovementSpeed {
    // Metres per second at half input and at full input.
    float walkSpeed = 2.0F;
    float runningSpeed = 4.0F;
    // How quickly the speed follows the input (per second).
    float movementSmooth = 6.0F;
    // Seconds the input magnitude takes to follow the input.
    float animationSmooth = 0.2F;
    // Degrees per second the character turns towards where it moves.
    float rotationSpeed = 720.0F;

    void Fields(FieldVisitor& visitor) {
        visitor.Field("walkSpeed", walkSpeed);
        visitor.Field("runningSpeed", runningSpeed);
        visitor.Field("movementSmooth", movementSmooth);
        visitor.Field("animationSmooth", animationSmooth);
        visitor.Field("rotationSpeed", rotationSpeed);
    }

    // The speed for an input magnitude in [0, 1]: walking up to half input, running at full.
    float SpeedFor(float magnitude) const;
};

}  // namespace engine

#pragma once

#include "platform/engine/math/Math.h"

namespace engine {

// Where a camera should be, how it should face, and its lens.
struct CameraPose {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60.0F;
};

}  // namespace engine

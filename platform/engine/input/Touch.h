#pragma once

// One finger on the screen as a frame sees it. Positions are in pixels from the bottom left.

#include <cstdint>

#include "platform/engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::uint8_t {
    // Touched down this frame.
    Began,
    Moved,
    Stationary,
    // Lifted this frame; the touch is gone from the next frame on.
    Ended,
};

struct Touch {
    int fingerId = 0;
    Vector2 position = Vector2::zero();
    // Movement since the previous frame.
    Vector2 deltaPosition = Vector2::zero();
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace engine

#pragma once

namespace engine {

// Where text sits: the point of a text block placed at a position, or the corner of a
// rectangle it is laid out from.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine

#pragma once

// Tweens: move, scale, turn or count a value towards a target over seconds of game time, so a
// tween stands still at time scale 0. Each tween holds its target weakly and ends quietly (no
// OnComplete) when the target is destroyed. The start value is read when the tween starts
// moving: on the first frame after it is made, or after its delay.

#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/tween/Tween.h"

namespace engine {

class Tweens {
public:
    // World position.
    static Tween Move(Transform& target, Vector3 position, float duration);
    static Tween MoveLocal(Transform& target, Vector3 localPosition, float duration);
    static Tween Scale(Transform& target, Vector3 localScale, float duration);
    // World rotation, the shortest way round.
    static Tween Rotate(Transform& target, Vector3 eulerDegrees, float duration);
    // Hands `setter` the value from `from` to `to`; ends with `owner`.
    static Tween Float(Component& owner, float from, float to, float duration,
                       std::function<void(float)> setter);
};

}  // namespace engine

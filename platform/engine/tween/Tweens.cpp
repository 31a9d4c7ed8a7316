/*
 * Wraps each target and end value in a starter and registers it with the engine's TweenSystem. The
 * outer lambda runs when the tween begins to move and captures the value found then, so changes
 * made during the delay count; the inner one it returns writes the value for each eased progress.
 * The lambdas use their target without testing it and rely on TweenSystem and Complete having
 * found it alive first.
 */
#include "platform/engine/tween/Tweens.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/tween/TweenSystem.h"

namespace engine {
namespace {

using detail::TweenApplier;

// The component passed here both leads to the engine and sets the tween's lifetime.
Tween Start(Component& target, float duration, detail::TweenStarter start) {
    return target.engine().System<TweenSystem>().Add(target, duration, std::move(start));
}

// Exactly `to` at the end; the Back eases pass beyond both ends on the way.
Vector3 Between(Vector3 from, Vector3 to, float t) {
    // Interpolation can round to slightly off the end value, so progress 1, which Complete passes
    // exactly, returns it unchanged.
    return t == 1.0F ? to : Vector3::LerpUnclamped(from, to, t);
}

}  // namespace

Tween Tweens::Move(Transform& target, Vector3 position, float duration) {
    const Ref<Transform> moved(target);
    return Start(target, duration, [moved, position]() -> TweenApplier {
        const Vector3 from = moved->position();
        // A world position is written each time, so the path stays fixed in the world even if the
        // parent moves.
        return [moved, from, position](float t) { moved->SetPosition(Between(from, position, t)); };
    });
}

Tween Tweens::MoveLocal(Transform& target, Vector3 localPosition, float duration) {
    const Ref<Transform> moved(target);
    return Start(target, duration, [moved, localPosition]() -> TweenApplier {
        const Vector3 from = moved->localPosition();
        return [moved, from, localPosition](float t) {
            // Written relative to the parent, so the moving object is carried along when the
            // parent moves.
            moved->SetLocalPosition(Between(from, localPosition, t));
        };
    });
}

Tween Tweens::Scale(Transform& target, Vector3 localScale, float duration) {
    const Ref<Transform> scaled(target);
    return Start(target, duration, [scaled, localScale]() -> TweenApplier {
        const Vector3 from = scaled->localScale();
        return [scaled, from, localScale](float t) {
            scaled->SetLocalScale(Between(from, localScale, t));
        };
    });
}

Tween Tweens::Rotate(Transform& target, Vector3 eulerDegrees, float duration) {
    const Ref<Transform> turned(target);
    // The angles become a single orientation here, so full turns are lost: 370 degrees about one
    // axis ends where 10 degrees does and does not spin round.
    const Quaternion to = Quaternion::Euler(eulerDegrees);
    return Start(target, duration, [turned, to]() -> TweenApplier {
        const Quaternion from = turned->rotation();
        return [turned, from, to](float t) {
            turned->SetRotation(t == 1.0F ? to : Quaternion::SlerpUnclamped(from, to, t));
        };
    });
}

Tween Tweens::Float(Component& owner, float from, float to, float duration,
                    std::function<void(float)> setter) {
    // Calling an empty std::function throws, so it is refused here. The default handle returned
    // ignores whatever is chained to it.
    if (!setter) {
        Log::Error("Tweens.Float on " + owner.Description() + ": no setter; nothing to tween");
        return {};
    }
    // Both ends are given by the caller, so this starter reads nothing and only makes the applier.
    return Start(owner, duration, [from, to, setter = std::move(setter)]() -> TweenApplier {
        return [from, to, setter](float t) {
            setter(t == 1.0F ? to : Mathf::LerpUnclamped(from, to, t));
        };
    });
}

}  // namespace engine

/*
 * Counts the time its body has been loose and scales the object down from the size stored in
 * Awake, so Awake must see the full size.
 */
#include "levels/common/ShrinkAway.h"

#include <algorithm>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"

void ShrinkAway::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("body", body);
    v.Field("delay", delay);
    v.Field("duration", duration);
}

void ShrinkAway::Awake() {
    fullSize_ = transform().localScale();
}

void ShrinkAway::Update() {
    const engine::Rigidbody* held = body.get();
    if (held == nullptr || held->isKinematic()) {
        return;
    }
    loose_ += time().deltaTime();
    const float shrinking = loose_ - delay;
    if (shrinking <= 0.0F) {
        return;
    }
    // With a delay of 0.6 and a duration of 0.5, 0.85 seconds loose leaves half the size. A zero
    // duration switches the object off without dividing by it.
    const float left = duration > 0.0F ? 1.0F - shrinking / duration : 0.0F;
    if (left <= 0.0F) {
        gameObject().SetActive(false);
        return;
    }
    transform().SetLocalScale(fullSize_ * std::max(left, 0.0F));
}

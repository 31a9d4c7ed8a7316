/*
 * Hides its own object, straight away or after a routine has waited kLifetime seconds; both public
 * methods are registered by name, so they can be started by name as well as called directly.
 */
#include "levels/redlight/runners/AnimationObject.h"

#include "platform/engine/core/GameObject.h"

namespace {

constexpr double kLifetime = 5.0;

}  // namespace

void AnimationObject::Operations(engine::OperationTable& table) {
    table.Add("DisableObject", &AnimationObject::DisableObject);
    table.Add("DisableWithDelay", &AnimationObject::DisableWithDelay);
}

void AnimationObject::DisableObject() {
    gameObject().SetActive(false);
}

void AnimationObject::DisableWithDelay() {
    StartRoutine(DisableAfterDelay());
}

engine::Routine AnimationObject::DisableAfterDelay() {
    co_await engine::WaitForSeconds(kLifetime);
    DisableObject();
}

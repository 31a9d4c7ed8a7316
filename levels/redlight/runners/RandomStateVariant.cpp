/*
 * Compares the animator's current and previous state names on each state entry and draws a number
 * only when the group is newly entered.
 */
#include "levels/redlight/runners/RandomStateVariant.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/math/Random.h"

void RandomStateVariant::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("statePrefix", statePrefix);
}

void RandomStateVariant::OnStateEnter(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& /*state*/) {
    if (!InGroup(animator.currentStateName()) || InGroup(animator.previousStateName())) {
        return;
    }
    animator.SetInteger(parameter_, engine::Random::Range(0, kVariants));
}

bool RandomStateVariant::InGroup(std::string_view stateName) const {
    // Every name starts with an empty prefix, so without the first test an unset prefix would
    // match all states.
    return !statePrefix.empty() && stateName.starts_with(statePrefix);
}

/*
 * Passes fade requests to the Animator in anim as triggers; how the fade looks and how long it
 * takes is up to the animator. Both requests go through Fire, which holds the null check.
 */
#include "shell/screens/FadeSystem.h"

#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Operations.h"
#include "platform/engine/log/Log.h"

void FadeSystem::Operations(engine::OperationTable& table) {
    table.Add("FadeIn", &FadeSystem::FadeIn);
    table.Add("FadeOut", &FadeSystem::FadeOut);
}

void FadeSystem::Fields(engine::FieldVisitor& v) {
    Singleton<FadeSystem>::Fields(v);
    v.Field("anim", anim);
}

void FadeSystem::FadeIn() {
    Fire("FadeIn");
}

void FadeSystem::FadeOut() {
    Fire("FadeOut");
}

void FadeSystem::Fire(const char* trigger) {
    engine::Animator* animator = anim.get();
    // An unset anim costs a warning and the fade, nothing more, so the calling screen can go on.
    if (animator == nullptr) {
        engine::Log::Warning("FadeSystem on " + gameObject().name() + " has no anim; " + trigger +
                             " skipped");
        return;
    }
    animator->SetTrigger(trigger);
}

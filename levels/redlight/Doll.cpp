/*
 * Turns the light handler's three class-wide events into triggers on the animator. Start
 * subscribes and keeps the ids, and OnDestroy uses them to unsubscribe.
 */
#include "levels/redlight/Doll.h"

#include "levels/redlight/RLightGLight_Handler.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

void Doll::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("anim", anim);
}

void Doll::Start() {
    if (!anim) {
        engine::Log::Error("Doll on " + gameObject().name() +
                           " has no anim; she doesn't turn with the light");
    }
    greenListener_ =
        RLightGLight_Handler::OnGreenLightActivate.Add(*this, [this] { GreenLight(); });
    redListener_ = RLightGLight_Handler::OnRedLightActivate.Add(*this, [this] { RedLight(); });
    // Shares the reaction to red, so a green light that runs its full length sets the RedLight
    // trigger twice: at the warning and at red itself.
    warningListener_ = RLightGLight_Handler::OnRedLightWarning.Add(*this, [this] { RedLight(); });
}

// The events are static and outlast this object, while the listeners hold `this`, so they have to
// go with it.
void Doll::OnDestroy() {
    RLightGLight_Handler::OnGreenLightActivate.Remove(greenListener_);
    RLightGLight_Handler::OnRedLightActivate.Remove(redListener_);
    RLightGLight_Handler::OnRedLightWarning.Remove(warningListener_);
}

void Doll::GreenLight() {
    SetTrigger("GreenLight");
}

void Doll::RedLight() {
    SetTrigger("RedLight");
}

void Doll::SetTrigger(const char* trigger) {
    if (engine::Animator* animation = anim.get()) {
        animation->SetTrigger(trigger);
    }
}

/*
 * Runs a full-screen fade by switching on the image and setting one of three animator triggers.
 * Awake has to come first: it finds the image on this same object and turns the trigger names into
 * the ids that Play is given. DisableImage takes the image away again after a fade.
 */
#include "levels/ringbell/finish/FadeEffect.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"

void FadeEffect::Operations(engine::OperationTable& table) {
    table.Add("FadeIn", &FadeEffect::FadeIn);
    table.Add("FadeOut", &FadeEffect::FadeOut);
    table.Add("FadeInOut", &FadeEffect::FadeInOut);
    table.Add("DisableImage", &FadeEffect::DisableImage);
}

void FadeEffect::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("animator", animator);
}

void FadeEffect::Awake() {
    fadeImage = GetComponent<engine::Image>();
    // Only logged, since Play checks the image again and still sets the trigger without it.
    if (fadeImage == nullptr) {
        engine::Log::Error("FadeEffect on " + gameObject().name() + ": no Image to fade");
    }
    fadeInId_ = engine::Animator::StringToHash("FadeIn");
    fadeOutId_ = engine::Animator::StringToHash("FadeOut");
    fadeInOutId_ = engine::Animator::StringToHash("FadeInOut");
}

void FadeEffect::FadeIn() {
    Play(fadeInId_);
}

void FadeEffect::FadeOut() {
    Play(fadeOutId_);
}

void FadeEffect::FadeInOut() {
    Play(fadeInOutId_);
}

void FadeEffect::DisableImage() {
    if (engine::Image* image = fadeImage.get()) {
        image->SetEnabled(false);
    }
}

void FadeEffect::Play(int trigger) {
    // The image comes on before the trigger is set, because an earlier DisableImage may have left
    // it off and the fade would not be seen.
    if (engine::Image* image = fadeImage.get()) {
        image->SetEnabled(true);
    }
    if (engine::Animator* fade = animator.get()) {
        fade->SetTrigger(trigger);
    }
}

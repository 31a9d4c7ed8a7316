/*
 * Drives two animators, one on the panel and one on the backdrop, to open and close a popup. Awake
 * looks them up and switches off the flags whose parts are missing, so the later methods can go by
 * the flags. Closing takes two steps: OnWindowRemove fires the triggers, and
 * OnRemoveTransitionComplete hides the object once the delay has passed.
 */
#include "shell/screens/PopupAnimation.h"

#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Operations.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"

namespace {

// Long enough for the close animation and the backdrop fade to finish.
constexpr double kRemoveTransitionSeconds = 0.2;

}  // namespace

void PopupAnimation::Operations(engine::OperationTable& table) {
    table.Add("OnWindowAdded", &PopupAnimation::OnWindowAdded);
    table.Add("ShowStartAnimation", &PopupAnimation::ShowStartAnimation);
    table.Add("OnWindowRemove", &PopupAnimation::OnWindowRemove);
    table.Add("OnRemoveTransitionComplete", &PopupAnimation::OnRemoveTransitionComplete);
}

void PopupAnimation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("AnimateOnLoad", AnimateOnLoad);
    v.Field("AnimateOnDestroy", AnimateOnDestroy);
    v.Field("UseBackgroundFadeEffect", UseBackgroundFadeEffect);
    v.Field("BlackLayImage", BlackLayImage);
    v.Field("WindowContent", WindowContent);
}

void PopupAnimation::Awake() {
    if (engine::GameObject* content = WindowContent.get()) {
        PopupAnimator = content->GetComponent<engine::Animator>();
    }
    if (engine::Image* backdrop = BlackLayImage.get()) {
        BlackLayFadeAnimator = backdrop->gameObject().GetComponent<engine::Animator>();
    }
    // The fade needs both the image and its animator. The warning comes only when the scene data
    // asked for a fade, so a popup set up without one stays quiet.
    if (!BlackLayImage || !BlackLayFadeAnimator) {
        if (UseBackgroundFadeEffect) {
            Report("BlackLayImage or its Animator is missing; the backdrop will not fade");
        }
        UseBackgroundFadeEffect = false;
    }
    // Opening and closing depend on the same two parts, so one missing part turns both flags off,
    // and OnWindowRemove then hides the popup at once.
    if (!PopupAnimator || !WindowContent) {
        if (AnimateOnLoad || AnimateOnDestroy) {
            Report("WindowContent or its Animator is missing; the popup will not animate");
        }
        AnimateOnLoad = false;
        AnimateOnDestroy = false;
    }
}

void PopupAnimation::OnWindowAdded() {
    // The method is given by name, which has to match the one added in Operations.
    Invoke("ShowStartAnimation", 0.0);
}

void PopupAnimation::ShowStartAnimation() {
    // Only the backdrop is triggered here, so without the fade effect there is nothing to start.
    if (!AnimateOnLoad || !WindowContent || !UseBackgroundFadeEffect) {
        return;
    }
    if (engine::Animator* fade = BlackLayFadeAnimator.get()) {
        fade->SetTrigger("FadeIn");
    }
}

void PopupAnimation::OnWindowRemove() {
    // With no closing animation there is nothing to wait for.
    if (!AnimateOnDestroy || !WindowContent) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::Animator* popup = PopupAnimator.get()) {
        popup->SetTrigger("Close");
    }
    if (UseBackgroundFadeEffect) {
        if (engine::Animator* fade = BlackLayFadeAnimator.get()) {
            fade->SetTrigger("FadeOut");
        }
    }
    // The object stays active until the delay is over; hiding it now would cut both animations
    // off.
    Invoke("OnRemoveTransitionComplete", kRemoveTransitionSeconds);
}

void PopupAnimation::OnRemoveTransitionComplete() {
    gameObject().SetActive(false);
}

void PopupAnimation::Report(const char* problem) const {
    engine::Log::Warning("PopupAnimation on " + gameObject().name() + ": " + problem);
}

#pragma once

// Opens and closes a popup: the panel's own animator plays the open and "Close" animations and
// a dark backdrop fades in and out behind it. Without the animators the popup just appears and
// disappears.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

class PopupAnimation : public engine::Behaviour {
public:
    bool AnimateOnLoad = false;
    bool AnimateOnDestroy = false;
    bool UseBackgroundFadeEffect = false;
    engine::Ref<engine::Image> BlackLayImage;
    engine::Ref<engine::GameObject> WindowContent;
    // Taken from WindowContent and BlackLayImage at creation.
    engine::Ref<engine::Animator> PopupAnimator;
    engine::Ref<engine::Animator> BlackLayFadeAnimator;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void OnWindowAdded();
    void ShowStartAnimation();
    void OnWindowRemove();
    void OnRemoveTransitionComplete();

private:
    void Report(const char* problem) const;
};

#pragma once

// The full-screen fade: the image on this object is switched on and the animator plays the fade.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class FadeEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::Animator> animator;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void FadeIn();
    void FadeOut();
    void FadeInOut();
    void DisableImage();

private:
    void Play(int trigger);

    int fadeInId_ = 0;
    int fadeOutId_ = 0;
    int fadeInOutId_ = 0;
};

#pragma once

// GraphicFade: drives the alpha of the UI graphic on its object from the motion its Animator
// (on this object or the nearest parent) plays, as a fade clip would: "FadeIn" from clear to
// covered over the state, "FadeOut" back to clear, "FadeInOut" up and down again, "Shown"
// covered; any other motion leaves the graphic clear. Covered is the alpha the graphic was
// given in its scene data, so a fade can be a dip rather than a black-out.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class Animator;
class Graphic;
struct AnimatorStateInfo;

// The alpha a fade motion gives at a point of its state.
float FadeAlpha(const AnimatorStateInfo& state);

class GraphicFade final : public Behaviour {
public:
    void LateUpdate() override;

private:
    Ref<Animator> animator_;
    Ref<Graphic> graphic_;
    float coveredAlpha_ = 1.0F;
    bool warned_ = false;
};

}  // namespace engine

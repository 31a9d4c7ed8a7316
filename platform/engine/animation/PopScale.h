#pragma once

// PopScale: drives the scale of a UI panel from the motion its Animator (on this object or the
// nearest parent) plays, as a popup clip would: "PopIn" grows it from small to a little past
// full size and settles, "PopOut" shrinks it away; any other motion leaves it at full size.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// The scale, as a fraction of full size, a pop motion gives at a point of its state.
float PopFraction(const AnimatorStateInfo& state);

class PopScale final : public Behaviour {
public:
    void LateUpdate() override;

private:
    Ref<Animator> animator_;
    bool warned_ = false;
};

}  // namespace engine

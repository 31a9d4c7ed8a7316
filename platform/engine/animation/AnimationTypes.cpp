/*
 * Registers the animation types and gives Animator, alone among them, an execution order.
 */
#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/GraphicFade.h"
#include "platform/engine/animation/HingeMotion.h"
#include "platform/engine/animation/PopScale.h"
#include "platform/engine/core/TypeOf.h"

namespace engine {

namespace {

// After every Update of the game's own components.
constexpr int kAnimatorOrder = 10000;

}  // namespace

void RegisterAnimationTypes() {
    // A component that sets animator parameters in its Update must keep an order below this one,
    // or its changes wait for the next frame.
    SetExecutionOrder<Animator>(kAnimatorOrder);
    RegisterType<Animator>();
    RegisterType<AnimatorController>();
    RegisterType<GraphicFade>();
    RegisterType<HingeMotion>();
    RegisterType<PopScale>();
}

}  // namespace engine

#pragma once

// What the tween system keeps for each tween; shared with its handles.

#include <functional>
#include <string_view>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/tween/Ease.h"

namespace engine::detail {

// Writes the tweened value at an eased progress; exactly the end value at 1.
using TweenApplier = std::function<void(float)>;
// Reads the start value when the tween starts moving and returns its applier.
using TweenStarter = std::function<TweenApplier()>;

struct TweenState {
    Ref<Object> target;
    double createdAt = 0.0;
    float duration = 0.0F;
    float delay = 0.0F;
    Ease ease = Ease::OutQuad;
    TweenStarter start;
    TweenApplier apply;
    std::function<void()> onComplete;
    bool active = true;
};

// Runs game code for the tween; an exception is logged and ends the tween. False if it threw.
bool RunGuarded(TweenState& state, std::string_view what, const std::function<void()>& call);
// Ends the tween at its end value, then calls OnComplete; only ends it when the target is gone.
void Complete(TweenState& state);

}  // namespace engine::detail

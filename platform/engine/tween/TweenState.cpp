/*
 * Runs a tween's stored functions behind an exception guard and carries out its ending: start if
 * it never started, apply the end value, then call back. An exception in the start or update step
 * stops the sequence there, so OnComplete is not reached.
 */
#include "platform/engine/tween/TweenState.h"

#include <exception>
#include <string>

#include "platform/engine/log/Log.h"

namespace engine::detail {

bool RunGuarded(TweenState& state, std::string_view what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        state.active = false;
        const Object* target = state.target.get();
        Log::Error(std::string(error.what()) + " (in the " + std::string(what) + " of a tween" +
                   (target != nullptr ? " of " + target->Description() : std::string()) + ")");
        return false;
    }
}

void Complete(TweenState& state) {
    // Cleared before any game code runs, so a Kill(true) from the setter or the callback finds the
    // tween ended and does not complete it again.
    state.active = false;
    if (!state.target) {
        return;
    }
    // A tween completed by Kill(true) during its delay has no applier yet.
    if (!state.apply && !RunGuarded(state, "start", [&state] { state.apply = state.start(); })) {
        return;
    }
    if (!RunGuarded(state, "update", [&state] { state.apply(1.0F); })) {
        return;
    }
    // Taken out first: the callback may set another one on this same tween.
    const std::function<void()> callback = std::move(state.onComplete);
    if (callback) {
        RunGuarded(state, "OnComplete", callback);
    }
}

}  // namespace engine::detail

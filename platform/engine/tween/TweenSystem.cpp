/*
 * Owns the list of tweens and advances them from the game clock. Progress is worked out afresh
 * from the time since creation less the delay, so it does not depend on the number of frames. Add
 * lists a state and returns a handle sharing it. BeforeUpdate advances the tweens and then drops
 * the inactive ones, so ending a tween elsewhere only takes clearing its flag.
 */
#include "platform/engine/tween/TweenSystem.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

namespace engine {
namespace {

// Game time is a sum of frame times; a microsecond short of the end counts as the end.
constexpr double kEndTolerance = 1e-6;

}  // namespace

Tween TweenSystem::Add(Ref<Object> target, float duration, detail::TweenStarter start) {
    // Written this way round to catch NaN as well as negative durations.
    if (!(duration >= 0.0F)) {
        Log::Warning("Tween duration " + std::to_string(duration) + ": it completes at once");
        duration = 0.0F;
    }
    auto state = std::make_shared<detail::TweenState>();
    state->target = target;
    state->createdAt = engine_.time().time();
    state->duration = duration;
    state->start = std::move(start);
    tweens_.push_back(state);
    return Tween(state);
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        tweens_, [](const auto& state) { return state->active && state->target; }));
}

void TweenSystem::BeforeUpdate() {
    const double now = engine_.time().time();
    // Tweens made by completion callbacks start moving next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by value: a callback may call Add, which can reallocate tweens_ and would leave a
        // reference into it dangling.
        const std::shared_ptr<detail::TweenState> state = tweens_[i];
        Advance(*state, now);
    }
    // Erasing waits until the loop is over, so the indices stay valid while it runs.
    std::erase_if(tweens_, [](const auto& state) { return !state->active; });
}

void TweenSystem::Advance(detail::TweenState& state, double now) {
    if (!state.active) {
        return;
    }
    if (!state.target) {
        state.active = false;
        return;
    }
    // For a tween made at 10.0 with a delay of 0.5 and a duration of 1, a frame at 10.3 gives -0.2
    // and it waits; one at 10.75 gives 0.25, a quarter of the way.
    const double moving = now - state.createdAt - static_cast<double>(state.delay);
    if (moving < 0.0) {
        return;
    }
    // The applier is empty only until the first moving frame, so the start value is read once.
    if (!state.apply &&
        !detail::RunGuarded(state, "start", [&state] { state.apply = state.start(); })) {
        return;
    }
    // A zero duration always ends here, so the division below never has a zero divisor.
    if (moving + kEndTolerance >= static_cast<double>(state.duration)) {
        detail::Complete(state);
        return;
    }
    const float eased =
        Eased(state.ease, static_cast<float>(moving / static_cast<double>(state.duration)));
    detail::RunGuarded(state, "update", [&state, eased] { state.apply(eased); });
}

}  // namespace engine

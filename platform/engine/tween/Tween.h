#pragma once

// Tween: a handle to one running tween, made by the functions of Tweens.h. Settings chain:
//     Tweens::Move(coin.transform(), target, 0.5F).SetEase(Ease::OutBack).OnComplete([&] {...});
// Copies share the tween. A default handle, or one whose tween has ended, ignores every call.

#include <functional>
#include <memory>

#include "platform/engine/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // OutQuad unless set.
    Tween SetEase(Ease ease);
    // Seconds of game time before it starts moving; the start value is read when it does.
    Tween SetDelay(float seconds);
    // Called once, when the tween reaches its end (not when it is killed or its target dies).
    Tween OnComplete(std::function<void()> callback);
    // Stops it where it is; with `complete`, jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);
    // Until it completes, is killed or its target is destroyed.
    bool isActive() const;

private:
    std::shared_ptr<detail::TweenState> state_;
};

}  // namespace engine

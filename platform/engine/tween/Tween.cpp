/*
 * Writes settings into the state shared with TweenSystem, which reads them on its next pass. Each
 * setter returns another handle to that same state, which is what makes chaining work.
 */
#include "platform/engine/tween/Tween.h"

#include <string>

#include "platform/engine/log/Log.h"
#include "platform/engine/tween/TweenState.h"

namespace engine {

Tween Tween::SetEase(Ease ease) {
    if (state_) {
        state_->ease = ease;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (state_) {
        // Negated so that NaN, which fails every comparison, is caught along with negative values.
        if (!(seconds >= 0.0F)) {
            Log::Warning("Tween.SetDelay(" + std::to_string(seconds) + "): starting without delay");
            seconds = 0.0F;
        }
        state_->delay = seconds;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (state_) {
        state_->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || !state_->active) {
        return;
    }
    if (complete) {
        detail::Complete(*state_);
    } else {
        state_->active = false;
    }
}

bool Tween::isActive() const {
    // A destroyed target counts as ended at once, even before the system's next pass clears the
    // flag.
    return state_ && state_->active && state_->target;
}

}  // namespace engine

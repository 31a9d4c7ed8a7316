/*
 * Looks the popup up afresh on each tick and taps its accept button once that is active in the
 * hierarchy; the flag is set only by a tap that reports success, so a failed one is tried again on
 * the next tick.
 */
#include "app/ConsentAcceptor.h"

#include "ads/ConscentPopup.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/ScreenTaps.h"

void ConsentAcceptor::Tick(engine::Engine& engine) {
    if (tapped_) {
        return;
    }
    const auto* popup = engine.FindObjectOfType<ConscentPopup>();
    engine::GameObject* accept = popup != nullptr ? popup->acceptButton.get() : nullptr;
    if (accept == nullptr || !accept->activeInHierarchy()) {
        return;
    }
    tapped_ = engine::TapOnScreen(engine, *accept);
    if (tapped_) {
        engine::Log::Info("Accepting the consent popup");
    }
}

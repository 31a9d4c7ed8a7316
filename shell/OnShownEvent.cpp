/*
 * Exposes onShown to the level data and invokes it on every enable.
 */
#include "shell/OnShownEvent.h"

#include "platform/engine/core/FieldVisitor.h"

void OnShownEvent::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("onShown", onShown);
}

void OnShownEvent::OnEnable() {
    onShown.Invoke();
}

/*
 * Switches on each object in its list whenever the component is enabled, passing over empty
 * references; it does not switch them off again.
 */
#include "levels/common/ShowWithScreen.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

void ShowWithScreen::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("objects", objects);
}

void ShowWithScreen::OnEnable() {
    for (const engine::Ref<engine::GameObject>& each : objects) {
        if (engine::GameObject* shown = each.get()) {
            shown->SetActive(true);
        }
    }
}

/*
 * Matches the image's enabled flag to whether the text is visible and not empty, checking once a
 * frame. Start only reports missing parts; LateUpdate copes with them by itself, hiding the image
 * when there is no text.
 */
#include "levels/common/TextBacking.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void TextBacking::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("text", text);
}

void TextBacking::Start() {
    if (!text || GetComponent<engine::Image>() == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": TextBacking needs a text and an image on its object");
    }
}

// Runs after the frame's Update calls, so text changed in them is reflected in the same frame.
void TextBacking::LateUpdate() {
    engine::Image* backing = GetComponent<engine::Image>();
    const engine::Text* line = text.get();
    if (backing == nullptr) {
        return;
    }
    const bool shows =
        line != nullptr && line->gameObject().activeInHierarchy() && !line->text.empty();
    if (backing->enabled() != shows) {
        backing->SetEnabled(shows);
    }
}

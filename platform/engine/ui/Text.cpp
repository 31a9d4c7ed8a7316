/*
 * Gives a text its default colour and passes its settings to a visitor, then logs and replaces an
 * alignment or font size that is out of range.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"

namespace engine {

// Set in the constructor because color belongs to the base class; a visitor that runs later can
// still replace it.
Text::Text() {
    // Dark grey, as new texts start out in the mobile engines.
    color = {0.196F, 0.196F, 0.196F, 1.0F};
}

void Text::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("alignment", alignment);

    const std::string where = "Text on " + transform().HierarchyPath() + ": ";
    if (alignment < TextAnchor::UpperLeft || alignment > TextAnchor::LowerRight) {
        Log::Error(where + "alignment " + std::to_string(static_cast<int>(alignment)) +
                   " is not between 0 (UpperLeft) and 8 (LowerRight); using UpperLeft");
        alignment = TextAnchor::UpperLeft;
    }
    if (fontSize < 1) {
        Log::Error(where + "fontSize " + std::to_string(fontSize) + " is not positive; using 14");
        // Matches the default in the class.
        fontSize = 14;
    }
}

}  // namespace engine

/*
 * Passes the label's text and layout settings to a visitor. Anchor and alignment go through
 * NamedEnumField, so they are offered by name and keep their value when the input is not
 * recognised.
 */
#include "platform/engine/render/TextMesh.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/render/NamedEnumField.h"

namespace engine {

void TextMesh::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("text", text);
    visitor.Field("color", color);
    visitor.Field("characterSize", characterSize);
    visitor.Field("fontSize", fontSize);
    visitor.Field("lineSpacing", lineSpacing);
    NamedEnumField(visitor, "anchor", anchor, kTextAnchorNames, *this);
    NamedEnumField(visitor, "alignment", alignment, kTextAlignmentNames, *this);
}

}  // namespace engine

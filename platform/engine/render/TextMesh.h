#pragma once

// TextMesh: a text label standing in the scene (a runner's number above its head). Lines are
// split at '\n'; the anchor is the point of the text block that sits at the object's position,
// and the alignment places each line within the block. Drawn while its object is active.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

inline constexpr std::array<std::string_view, 9> kTextAnchorNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
inline constexpr std::array<std::string_view, 3> kTextAlignmentNames = {"Left", "Center", "Right"};

class TextMesh final : public Component {
public:
    std::string text;
    Color color = Color::white();
    // Scales the whole text; a font size of 0 means the font's own size.
    float characterSize = 1.0F;
    int fontSize = 0;
    float lineSpacing = 1.0F;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;

    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine

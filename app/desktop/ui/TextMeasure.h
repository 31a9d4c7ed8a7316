#pragma once

// How wide and tall text comes out in a font, so layout can wrap and align it without drawing.

#include <string_view>

class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    virtual float Width(std::string_view text, float pixelSize, bool bold) const = 0;
    // The distance from one line's top to the next.
    virtual float LineHeight(float pixelSize, bool bold) const = 0;
};

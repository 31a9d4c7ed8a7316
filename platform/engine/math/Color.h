#pragma once

// Colour as the engines treat it: float channels, nominally in [0, 1], opaque unless told.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engines' yellow is slightly warmer than pure red plus green.
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(Color from, Color to, float t);
    static constexpr Color LerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Accepts "#RGB", "#RRGGBB" and "#RRGGBBAA" in either case; anything else gives nullopt.
    static std::optional<Color> FromHtml(std::string_view html);

    // Hue, saturation and value are all in [0, 1]. Alpha is not part of HSV and comes back 1.
    static void RGBToHSV(Color rgb, float& hue, float& saturation, float& value);
    static Color HSVToRGB(float hue, float saturation, float value);
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float scale) {
    return {c.r * scale, c.g * scale, c.b * scale, c.a * scale};
}
constexpr Color operator*(float scale, Color c) {
    return c * scale;
}
constexpr Color operator/(Color c, float divisor) {
    return {c.r / divisor, c.g / divisor, c.b / divisor, c.a / divisor};
}
// Approximate, like the engines: equal when less than 1e-5 apart.
constexpr bool operator==(Color x, Color y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// Eight bits per channel, as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Channels outside [0, 1] are clamped first.
    static Color32 FromColor(Color color);
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace engine

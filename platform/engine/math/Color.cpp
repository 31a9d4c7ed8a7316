/*
 * Converts colours between float channels, HTML hex text, HSV and bytes. Parsing reports bad text
 * through an empty optional, while the numeric conversions clamp or wrap what they are given. Both
 * HSV directions divide the hue circle into six sectors, and they rely on Mathf::Repeat, whose
 * result can equal its upper limit through rounding.
 */
#include "platform/engine/math/Color.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Clamping keeps the result within a byte. Halves round to even, so 0.5 gives 127.5 and then 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::optional<Color> Color::FromHtml(std::string_view html) {
    if (html.empty() || html.front() != '#') {
        return std::nullopt;
    }
    const std::string_view hex = html.substr(1);
    // Short form repeats each digit: #f80 is #ff8800.
    const bool shortForm = hex.size() == 3;
    // Only whole channels get past this test, which keeps the digit indexing below in bounds.
    if (!shortForm && hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    const std::size_t digitsPerChannel = shortForm ? 1 : 2;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Stops when the digits run out, so alpha keeps its preset 1 unless eight digits are given.
    for (std::size_t channel = 0; channel * digitsPerChannel < hex.size(); ++channel) {
        int byte = 0;
        for (std::size_t i = 0; i < digitsPerChannel; ++i) {
            const std::optional<int> digit = HexDigit(hex[channel * digitsPerChannel + i]);
            if (!digit) {
                return std::nullopt;
            }
            byte = byte * 16 + *digit;
        }
        // Multiplying by 17 repeats a hex digit: 8 becomes 136, which is 0x88.
        channels[channel] = static_cast<float>(shortForm ? byte * 17 : byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void Color::RGBToHSV(Color rgb, float& hue, float& saturation, float& value) {
    const float maxChannel = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float minChannel = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float range = maxChannel - minChannel;
    value = maxChannel;
    saturation = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    // Greys have no hue, so 0 is reported, and returning here avoids dividing by a zero range.
    if (range <= 0.0f) {
        hue = 0.0f;
        return;
    }
    float sixths = 0.0f;
    // The largest channel picks the sector and the other two give the offset within it. For (1, 0,
    // 0.5) sixths is -0.5, which wraps to a hue of about 0.917.
    if (maxChannel == rgb.r) {
        sixths = (rgb.g - rgb.b) / range;
    } else if (maxChannel == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    }
    hue = Mathf::Repeat(sixths / 6.0f, 1.0f);
    // A tiny negative hue can round up to exactly 1 when wrapped; that is the same red as 0.
    if (hue >= 1.0f) {
        hue = 0.0f;
    }
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
    const float sixths = Mathf::Repeat(hue, 1.0f) * 6.0f;
    const float chroma = value * Mathf::Clamp01(saturation);
    // Rises and falls between 0 and chroma across neighbouring sectors: at hue 1/12 sixths is 0.5,
    // so it is half of chroma, giving orange.
    const float secondary = chroma * (1.0f - Mathf::Abs(std::fmod(sixths, 2.0f) - 1.0f));
    const float base = value - chroma;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // If the wrapped hue rounds to 1, sixths is 6; the clamp sends it to the last sector, where
    // secondary is 0 and the result is still red.
    switch (Mathf::Clamp(Mathf::FloorToInt(sixths), 0, 5)) {
        case 0:
            r = chroma;
            g = secondary;
            break;
        case 1:
            r = secondary;
            g = chroma;
            break;
        case 2:
            g = chroma;
            b = secondary;
            break;
        case 3:
            g = secondary;
            b = chroma;
            break;
        case 4:
            r = secondary;
            b = chroma;
            break;
        default:
            r = chroma;
            b = secondary;
            break;
    }
    return {r + base, g + base, b + base, 1.0f};
}

Color32 Color32::FromColor(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace engine

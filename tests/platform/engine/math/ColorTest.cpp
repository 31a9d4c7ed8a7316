/*
 * Checks colour parsing, conversion to 8-bit channels and to HSV and back, and colour arithmetic.
 * Channels are floats with 1 as full strength, and alpha is 1 when left out. The operators treat
 * alpha like the other channels and do not clamp, whereas the 8-bit conversion does. The HTML
 * parser answers bad text with an empty optional.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/math/Color.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

TEST(ColorTest, FromHtmlReadsEveryAcceptedForm) {
    struct Case {
        std::string_view html;
        Color expected;
    };
    // Three digits are doubled, so #f80 reads as ff 88 00. Eight digits end with alpha, where 80
    // is 128 / 255. Upper and lower case may be mixed.
    const Case cases[] = {
        {"#FFF", Color::white()},
        {"#f80", {1, 0x88 / 255.0f, 0}},
        {"#00ff00", Color::green()},
        {"#1A2b3C", {0x1a / 255.0f, 0x2b / 255.0f, 0x3c / 255.0f}},
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#00000000", Color::clear()},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHtml(c.html);
        // Stops the test here on failure, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.html;
        EXPECT_EQ(*parsed, c.expected) << c.html;
    }
}

TEST(ColorTest, FromHtmlRejectsEverythingElse) {
    // Beyond wrong lengths, some entries have six characters after the # but hold a space, a sign
    // or an 0x prefix, which a lenient number parser might accept.
    const std::string_view inputs[] = {"",        "#",      "FFF",      "FFFFFF",     "#FF",
                                       "#FFFF",   "#12345", "#1234567", "#123456789", "#GGGGGG",
                                       "#12 456", " #FFF",  "#FFF ",    "##FFF",      "#-12345",
                                       "#0x1234", "red"};
    for (const std::string_view input : inputs) {
        EXPECT_FALSE(Color::FromHtml(input).has_value()) << '"' << input << '"';
    }
}

TEST(ColorTest, Color32RoundsAndClamps) {
    // 0.5 * 255 is 127.5 and rounds up to 128; the alpha of -1 clamps to 0.
    EXPECT_EQ(Color32::FromColor({1, 0.5f, 0, -1}), (Color32{255, 128, 0, 0}));
    EXPECT_EQ(Color32::FromColor({2, 0.2f, 1.0f / 255.0f}), (Color32{255, 51, 1, 255}));
    EXPECT_EQ((Color32{255, 51, 0, 255}).ToColor(), (Color{1, 0.2f, 0, 1}));
    const Color32 pixel{12, 34, 56, 78};
    EXPECT_EQ(Color32::FromColor(pixel.ToColor()), pixel);
}

TEST(ColorTest, HsvConvertsBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so green is 1/3 and orange 30/360. Greys have no hue and
    // report 0. For (0.2, 0.4, 0.4) the value is the largest channel, 0.4, and the saturation is
    // (0.4 - 0.2) / 0.4 = 0.5.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},           {Color::green(), 1 / 3.0f, 1, 1},
        {Color::blue(), 2 / 3.0f, 1, 1},   {Color::magenta(), 5 / 6.0f, 1, 1},
        {{1, 0.5f, 0}, 30 / 360.0f, 1, 1}, {{0.2f, 0.4f, 0.4f}, 0.5f, 0.5f, 0.4f},
        {Color::gray(), 0, 0, 0.5f},       {Color::black(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // -1 is outside the expected results, so an output that is never written fails the checks.
        float h = -1;
        float s = -1;
        float v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_NEAR(v, c.v, 1e-5f) << testing::PrintToString(c.rgb);
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << testing::PrintToString(c.rgb);
    }
    // Hue 1 is a full turn and must wrap round to red, just like hue 0.
    EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::red());
}

TEST(ColorTest, ArithmeticAndLerp) {
    EXPECT_EQ((Color{0.1f, 0.2f, 0.3f}).a, 1);
    EXPECT_EQ(Color::white() * Color({0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
    // Alpha is added as well, 1 + 1 = 2, and stays above 1.
    EXPECT_EQ(Color::red() + Color::blue(), (Color{1, 0, 1, 2}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4), Color::white());
    // A factor of 2 runs past the end: 0 + 2 * 0.5 gives 1, and alpha stays 1 since both ends have
    // it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2), Color::white());
    EXPECT_EQ(Color::grey(), Color::gray());
}

}  // namespace
}  // namespace engine

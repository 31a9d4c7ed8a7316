/*
 * Checks how WrapText breaks text into lines, using a made-up measuring function so that the
 * expected breaks follow from counting characters and need no font.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/desktop/ui/TextWrap.h"

namespace {

// Ten pixels a character, counting UTF-8 sequences as one.
float Monospaced(std::string_view text) {
    float width = 0.0F;
    for (const char c : text) {
        // UTF-8 continuation bytes have 10 as their top bits and add no width. In C3 A9 the first
        // byte adds ten and the second is skipped.
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            width += 10.0F;
        }
    }
    return width;
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;

    friend void PrintTo(const WrapCase& tested, std::ostream* out) { *out << tested.name; }
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksIntoLinesThatFit) {
    const WrapCase& wrap = GetParam();
    EXPECT_EQ(WrapText(wrap.text, wrap.width, Monospaced), wrap.lines);
}

// At ten pixels a character, "abcde" exactly fills 50, so a line may be as wide as the limit. A
// width of 30 cuts "Doorbell" after three characters, and a width of 5 still takes one character a
// line.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(
        WrapCase{"OneLine", "Ring the bell", 200.0F, {"Ring the bell"}},
        WrapCase{"AtSpaces", "Ring the bell and run", 100.0F, {"Ring the", "bell and", "run"}},
        WrapCase{"ExactWidth", "abcde fghij", 50.0F, {"abcde", "fghij"}},
        WrapCase{"LineBreaks", "Paused\n\nTap", 200.0F, {"Paused", "", "Tap"}},
        WrapCase{"SpacesCollapse", "  a   b  ", 200.0F, {"a b"}},
        WrapCase{"LongWordSplit", "Doorbell", 30.0F, {"Doo", "rbe", "ll"}},
        WrapCase{
            "WholeCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9", 20.0F, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"NarrowerThanOneCharacter", "ab", 5.0F, {"a", "b"}},
        WrapCase{"Empty", "", 100.0F, {""}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace

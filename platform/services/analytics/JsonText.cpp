/*
 * Appends JSON strings, numbers and named fields to a string the caller owns, checking text as
 * UTF-8 before writing it. AppendJsonField puts the comma and the name in front of the value
 * through AppendName, so fields can be chained without tracking which comes first. CharacterLength
 * is the decoder behind the check.
 */
#include "platform/services/analytics/JsonText.h"

#include <array>
#include <charconv>

namespace engine::services {
namespace {

// No comma follows an opening brace or starts an empty string, so a fragment without braces can be
// built too. The name is written as it is and must not need escaping.
void AppendName(std::string& out, std::string_view name) {
    if (!out.empty() && out.back() != '{') {
        out += ',';
    }
    out += '"';
    out += name;
    out += "\":";
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0U) == 0x80U;
}

// The length of the UTF-8 character starting at text[at], or 0 when it is malformed.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    if (lead < 0x80U) {
        return 1;
    } else if ((lead & 0xe0U) == 0xc0U) {
        length = 2;
        // Each length has a smallest code that needs it; anything lower is an overlong form. The
        // bytes c0 80 give code 0, below 0x80, and are refused.
        minimum = 0x80;
        code = lead & 0x1fU;
    } else if ((lead & 0xf0U) == 0xe0U) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0fU;
    } else if ((lead & 0xf8U) == 0xf0U) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each continuation byte adds six bits: c3 a9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xe9.
        code = (code << 6U) | (byte & 0x3fU);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < minimum || code > 0x10ffff || surrogate) {
        return 0;
    }
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    // text[end] is the first byte left out; while it continues a character, the cut moves back.
    // For 'a' plus a two-byte character and a limit of 2, the result is just 'a'.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    return text.substr(0, end);
}

bool AppendJsonString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        return false;
    }
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20U) {
            out += "\\u00";
            out += kHex[byte >> 4U];
            out += kHex[byte & 0xfU];
        } else {
            out += c;
        }
    }
    out += '"';
    return true;
}

bool AppendJsonField(std::string& out, std::string_view name, std::string_view text) {
    // Checked before the name is written, so a refusal leaves out unchanged instead of ending in a
    // name without a value.
    if (!IsUtf8(text)) {
        return false;
    }
    AppendName(out, name);
    return AppendJsonString(out, text);
}

void AppendJsonField(std::string& out, std::string_view name, std::int64_t number) {
    AppendName(out, name);
    std::array<char, 24> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
    out.append(text.data(), result.ptr);
}

void AppendJsonField(std::string& out, std::string_view name, double number) {
    AppendName(out, name);
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
    out.append(text.data(), result.ptr);
}

}  // namespace engine::services

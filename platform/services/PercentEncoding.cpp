/*
 * Builds the encoded text byte by byte, so a multi-byte UTF-8 character becomes several escapes. A
 * "%" is itself escaped unless alsoKept lists it, so encoding twice changes the text again.
 */
#include "platform/services/PercentEncoding.h"

#include <array>

namespace engine::services {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncoded(std::string_view text, std::string_view alsoKept) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up give a valid table index: 0xE9 becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte) || alsoKept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace engine::services

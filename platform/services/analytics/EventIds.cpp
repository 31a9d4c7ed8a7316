/*
 * Draws 128 random bits, fixes the version and variant bits, and writes them as 32 hex digits in
 * groups of 8-4-4-4-12.
 */
#include "platform/services/analytics/EventIds.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine::services {
namespace {

// The generator is seeded on a thread's first call and then kept, so no lock is needed.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string NewEventId() {
    constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                        '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::uint64_t high = Generator()();
    std::uint64_t low = Generator()();
    // Version 4 and the RFC 4122 variant.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;

    std::string id(36, '-');
    std::size_t out = 0;
    for (int nibble = 0; nibble < 32; ++nibble) {
        // The dashes are already in the string; the write position only steps over them.
        if (out == 8 || out == 13 || out == 18 || out == 23) {
            ++out;
        }
        const std::uint64_t word = nibble < 16 ? high : low;
        // Takes the highest digit first: the shift runs from 60 to 0 in each word.
        const int shift = 60 - 4 * (nibble % 16);
        id[out++] = kHex[static_cast<std::size_t>((word >> shift) & 0xfU)];
    }
    return id;
}

}  // namespace engine::services

/*
 * Turns a 32-bit seed into a repeatable stream and shapes it into integers, floats, points and
 * rotations. InitState fills the four state words, NextUInt advances them, and the other draws are
 * built on NextUInt. Rejection loops use a varying number of draws, so adding, removing or
 * reordering a call shifts what later calls return for the same seed.
 */
#include "platform/engine/math/Random.h"

#include <bit>
#include <cmath>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    // Advances the caller's state, so the two calls in InitState give different halves. Unsigned
    // wraparound is part of the algorithm.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1: the largest 24-bit value maps to 1.

}  // namespace

RandomSource::RandomSource(std::uint32_t seed) {
    InitState(seed);
}

void RandomSource::InitState(std::uint32_t seed) {
    std::uint64_t mix = seed;
    const std::uint64_t low = SplitMix64(mix);
    const std::uint64_t high = SplitMix64(mix);
    state_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
              static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    // xoshiro must not start from all zeros; splitmix makes that practically impossible.
    if (state_ == std::array<std::uint32_t, 4>{}) {
        state_[0] = 1;
    }
}

std::uint32_t RandomSource::NextUInt() {
    const std::uint32_t result = std::rotl(state_[1] * 5u, 7) * 9u;
    // Taken before state_[1] is changed below; the order of these updates defines the sequence.
    const std::uint32_t shifted = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = std::rotl(state_[3], 11);
    return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range does not advance the stream.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The difference can exceed int, so it is taken in 64 bits; the largest, 2^32 - 1, still fits
    // the unsigned span.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Lemire's multiply-and-reject: maps 32 random bits onto span values without modulo bias.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // Equals 2^32 mod span. For a span of 6 it is 4, so 4 of the 2^32 inputs are redrawn and
        // each value keeps 715827882. It is always below span, so the outer test skips the
        // division when no redraw is possible.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    const auto offset = static_cast<std::int64_t>(product >> 32);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + offset);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    return RangeFromBits(NextUInt(), minInclusive, maxInclusive);
}

float RandomSource::value() {
    return Range(0.0f, 1.0f);
}

Vector2 RandomSource::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x is drawn before y; as plain function arguments the
        // order would be up to the compiler. About 79% of candidates are kept.
        const Vector2 candidate{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (candidate.sqrMagnitude() <= 1.0f) {
            return candidate;
        }
    }
}

Vector3 RandomSource::insideUnitSphere() {
    for (;;) {
        const Vector3 candidate{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (candidate.sqrMagnitude() <= 1.0f) {
            return candidate;
        }
    }
}

Vector3 RandomSource::onUnitSphere() {
    for (;;) {
        const Vector3 candidate = insideUnitSphere();
        const float sqrLength = candidate.sqrMagnitude();
        // Points near the centre have too little precision left in their direction.
        if (sqrLength > 1e-4f) {
            return candidate / std::sqrt(sqrLength);
        }
    }
}

Quaternion RandomSource::rotation() {
    // A point uniform in the 4D ball, pushed out to its surface, is a uniform rotation.
    for (;;) {
        const Quaternion candidate{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f),
                                   Range(-1.0f, 1.0f)};
        const float sqrLength = Quaternion::Dot(candidate, candidate);
        if (sqrLength > 1e-4f && sqrLength <= 1.0f) {
            const float scale = 1.0f / std::sqrt(sqrLength);
            return {candidate.x * scale, candidate.y * scale, candidate.z * scale,
                    candidate.w * scale};
        }
    }
}

float RandomSource::RangeFromBits(std::uint32_t bits, float minInclusive, float maxInclusive) {
    // 24 bits fit a float exactly, so the conversion does not round.
    const float t = static_cast<float>(bits >> 8) / kUnitSteps;
    // Weighting both ends lands exactly on them at t = 0 and t = 1.
    const float result = minInclusive * (1.0f - t) + maxInclusive * t;
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    // Rounding in the weighted sum may step just past an end. Ordering the bounds first keeps the
    // clamp valid when they are passed swapped.
    return result < low ? low : (result > high ? high : result);
}

RandomSource& Random::Source() {
    // Built on the first call, so it is ready even for code running during static initialisation.
    static RandomSource source(0);
    return source;
}

}  // namespace engine

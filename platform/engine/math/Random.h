#pragma once

// Deterministic random numbers: the same seed gives the same sequence on every platform, so
// levels, replays and tests can be reproduced. Uses only integer arithmetic and rejection
// sampling, no standard-library distributions or transcendental functions.

#include <array>
#include <cstdint>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// xoshiro128** seeded through splitmix64.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed);

    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    float value();

    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // Uniformly distributed over all rotations.
    Quaternion rotation();

    // The mapping Range(float) applies to one NextUInt(): the top 24 bits spread evenly from
    // minInclusive (all zero) to maxInclusive (all one).
    static float RangeFromBits(std::uint32_t bits, float minInclusive, float maxInclusive);

private:
    std::array<std::uint32_t, 4> state_{};
};

// The process-wide source, seeded with 0 until InitState is called. Only for the thread the
// engine runs on.
struct Random {
    static RandomSource& Source();

    static void InitState(std::uint32_t seed) { Source().InitState(seed); }
    static std::uint32_t NextUInt() { return Source().NextUInt(); }
    static int Range(int minInclusive, int maxExclusive) {
        return Source().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Source().Range(minInclusive, maxInclusive);
    }
    static float value() { return Source().value(); }
    static Vector2 insideUnitCircle() { return Source().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Source().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Source().onUnitSphere(); }
    static Quaternion rotation() { return Source().rotation(); }
};

}  // namespace engine

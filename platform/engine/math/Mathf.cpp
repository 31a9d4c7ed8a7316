/*
 * Implements the scalar helpers that need more than a line: angle steps, wrapping, damping and
 * rounding. The angle functions rest on DeltaAngle, which rests on Repeat, so a change to the
 * wrapping reaches all of them. The integer roundings share one saturating conversion.
 */
#include "platform/engine/math/Mathf.h"

#include <cstdint>

namespace engine {
namespace {

// Float-to-int conversion is undefined outside the int range, so saturate instead.
int SaturateToInt(float value) {
    // NaN fails both range tests below and would reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    // This is 2 to the power 31, which float holds exactly; the largest int would round up to it.
    constexpr float kIntLimit = 2147483648.0f;
    if (value >= kIntLimit) {
        return std::numeric_limits<int>::max();
    }
    if (value < -kIntLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Steps towards the unwrapped target, so the result may leave 0 to 360: from 350 to 10 by 15
    // gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::Repeat(float t, float length) {
    // Negated so that a NaN length also gives 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Floor makes negative input wrap upwards: -1 with length 360 gives 359. The clamp absorbs
    // rounding error at both ends.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // With length 3, t = 4 is one past the peak and gives 2.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // No time has passed, so velocity is left alone as well.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate over the step sizes games use.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the distance the spring sees, which in turn limits its speed.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never overshoot: a spring that passes the target stops on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term lets two zeros compare equal, since the relative part is then 0 and the
    // test is strict.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const float below = Floor(value);
    const float fraction = value - below;
    if (fraction < 0.5f) {
        return below;
    }
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

int Mathf::RoundToInt(float value) {
    return SaturateToInt(Round(value));
}
int Mathf::FloorToInt(float value) {
    return SaturateToInt(Floor(value));
}
int Mathf::CeilToInt(float value) {
    return SaturateToInt(Ceil(value));
}

}  // namespace engine

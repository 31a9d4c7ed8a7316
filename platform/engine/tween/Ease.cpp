/*
 * Computes each curve as a polynomial, in t counted up from the start or in u = 1 - t counted down
 * to the end, so each Out curve is its In curve mirrored.
 */
#include "platform/engine/tween/Ease.h"

namespace engine {
namespace {

// The usual overshoot of the Back curves, about 10%.
constexpr float kBack = 1.70158F;

}  // namespace

float Eased(Ease ease, float t) {
    const float u = 1.0F - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0F - u * u;
        case Ease::InOutQuad:
            // The halves meet in the middle: at 0.5 both give 0.5.
            return t < 0.5F ? 2.0F * t * t : 1.0F - 2.0F * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0F - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5F ? 4.0F * t * t * t : 1.0F - 4.0F * u * u * u;
        case Ease::InBack:
            // Negative until t reaches kBack / (kBack + 1), about 0.63: at 0.5 it is 0.25 *
            // (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBack + 1.0F) * t - kBack);
        case Ease::OutBack:
            return 1.0F - u * u * ((kBack + 1.0F) * u - kBack);
    }
    return t;
}

}  // namespace engine

#include "app/desktop/audio/ListenerSpace.h"

#include <algorithm>

namespace desktop_audio {

using engine::Vector3;

std::array<float, 3> ToOpenAlAxes(Vector3 listenerLocal) {
    return {listenerLocal.x, listenerLocal.y, -listenerLocal.z};
}

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
    // A zero or negative minimum would divide by zero; the engines treat it as tiny.
    const float nearest = std::max(minDistance, 0.01F);
    const float farthest = std::max(maxDistance, nearest);
    return nearest / std::clamp(distance, nearest, farthest);
}

Placement PlaceVoice(const engine::VoiceSettings& settings, const ListenerPose& listener) {
    const float blend = std::clamp(settings.spatialBlend, 0.0F, 1.0F);
    if (blend <= 0.0F) {
        return {};
    }
    const Vector3 offset =
        engine::Quaternion::Inverse(listener.rotation) * (settings.position - listener.position);
    const float distance = offset.magnitude();
    // A voice at the listener's ears has no direction: it plays from straight ahead.
    const Vector3 direction = distance > 1e-6F ? offset / distance : Vector3::forward();
    Placement placement;
    placement.position = ToOpenAlAxes(Vector3::LerpUnclamped(Vector3::forward(), direction, blend));
    const float attenuation =
        DistanceAttenuation(distance, settings.minDistance, settings.maxDistance);
    placement.attenuation = 1.0F + (attenuation - 1.0F) * blend;
    return placement;
}

}  // namespace desktop_audio

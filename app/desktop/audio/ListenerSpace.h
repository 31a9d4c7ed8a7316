#pragma once

// Where a voice sits for OpenAL and how loud distance makes it. Every voice plays relative to
// the listener, so the listener's pose and the engine's axes are turned into OpenAL's here and
// nowhere else: the engine is left-handed (x right, y up, z forward), OpenAL right-handed with
// the listener looking down -z.

#include <array>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/math/Math.h"

namespace desktop_audio {

struct ListenerPose {
    engine::Vector3 position = engine::Vector3::zero();
    engine::Quaternion rotation = engine::Quaternion::identity();
};

struct Placement {
    // Listener-relative, in OpenAL's axes.
    std::array<float, 3> position{};
    // Distance attenuation, 0..1, to multiply into the voice's volume.
    float attenuation = 1.0F;
};

// A direction or offset in the listener's own engine axes, in OpenAL's axes.
std::array<float, 3> ToOpenAlAxes(engine::Vector3 listenerLocal);

// Inverse distance clamped to minDistance..maxDistance: full volume up to minDistance, half at
// twice that, no quieter beyond maxDistance.
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

// spatialBlend 0: at the listener, unattenuated. 1: in the voice's direction, attenuated by
// its distance. In between, both the attenuation and the direction (from straight ahead)
// are blended.
Placement PlaceVoice(const engine::VoiceSettings& settings, const ListenerPose& listener);

}  // namespace desktop_audio

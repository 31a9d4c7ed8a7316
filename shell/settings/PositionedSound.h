#pragma once

// One-shot sounds at a world position for the sound managers. They keep silent while the sound
// switch is off, and remember the main camera the first time they are asked to play.

#include <string_view>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/view/Camera.h"

namespace PositionedSound {

// Plays at the remembered camera's position; `caller` names the operation in log lines.
void AtCamera(engine::Ref<engine::Camera>& cam, const engine::Ref<engine::AudioClip>& clip,
              float volume, std::string_view caller);
void AtPosition(engine::Ref<engine::Camera>& cam, const engine::Ref<engine::AudioClip>& clip,
                engine::Vector3 position, float volume);

}  // namespace PositionedSound

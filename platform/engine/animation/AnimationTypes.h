#pragma once

namespace engine {

// Makes the Animator and HingeMotion components and the AnimatorController asset known to
// scene and resource files. Animators step after the game's Update callbacks, so parameters set in
// an Update take effect in the same frame.
void RegisterAnimationTypes();

}  // namespace engine

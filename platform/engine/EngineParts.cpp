/*
 * Calls the registration function of each engine part in turn, from animation to view. Each part
 * keeps its own list of types, so a new type in a part listed here changes only that part's
 * function, while a new part needs its include and a call here.
 */
#include "platform/engine/EngineParts.h"

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/camerarig/CameraRigTypes.h"
#include "platform/engine/character/CharacterTypes.h"
#include "platform/engine/input/InputTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/ViewTypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterCameraRigTypes();
    RegisterCharacterTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterViewTypes();
}

}  // namespace engine

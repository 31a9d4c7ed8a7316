/*
 * Registers the stick with the type registry, one call per component.
 */
#include "platform/engine/input/InputTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "platform/engine/input/Joystick.h"

namespace engine {

void RegisterInputTypes() {
    RegisterType<Joystick>();
}

}  // namespace engine

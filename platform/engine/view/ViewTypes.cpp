/*
 * Hands Camera to RegisterType; another view component needs its own line here.
 */
#include "platform/engine/view/ViewTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "platform/engine/view/Camera.h"

namespace engine {

void RegisterViewTypes() {
    RegisterType<Camera>();
}

}  // namespace engine

/*
 * Registers the concrete rig components and sets the brain's place in the execution order.
 * CameraRigNode is abstract, so only its subclasses appear here.
 */
#include "platform/engine/camerarig/CameraRigTypes.h"

#include "platform/engine/camerarig/CameraBrain.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/TypeOf.h"

namespace engine {

// Cameras move after everything they look at.
constexpr int kCameraOrder = 100;

void RegisterCameraRigTypes() {
    SetExecutionOrder<CameraBrain>(kCameraOrder);
    RegisterType<CameraBrain>();
    RegisterType<FramingTransposer>();
    RegisterType<StateDrivenCamera>();
    RegisterType<VirtualCamera>();
}

}  // namespace engine

#pragma once

namespace engine {

// Makes the camera rig's components known to scene files by name.
void RegisterCameraRigTypes();

}  // namespace engine

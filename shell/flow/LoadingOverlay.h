#pragma once

// Every scene change of the shell goes through a fresh copy of the "Loading" overlay, which is
// sent "LoadLevel" with the target build index; the scene change itself discards the copy.

namespace LoadingOverlay {

// A missing overlay template is logged and the scene is loaded without it.
void LoadScene(int sceneIndex);

}  // namespace LoadingOverlay

#pragma once

namespace engine {

// Makes AudioClip, AudioSource and AudioListener known to scene and resource files.
void RegisterAudioTypes();

}  // namespace engine

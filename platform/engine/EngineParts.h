#pragma once

// The engine's parts as a running game needs them.

namespace engine {

// Every engine component and asset type, by name, for scene files.
void RegisterEngineTypes();

}  // namespace engine

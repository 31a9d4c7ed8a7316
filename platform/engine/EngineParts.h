#pragma once

// The engine's parts as a running game needs them.

namespace engine {

class Engine;

// Every engine component and asset type, by name, for scene files.
void RegisterEngineTypes();

// The systems that must run from the first frame, in the order the frame needs them: input is
// read before the UI routes the pointer, and what the UI leaves goes on to the colliders.
void StartEngineSystems(Engine& engine);

}  // namespace engine

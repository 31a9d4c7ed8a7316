#pragma once

// A part of the engine with work at fixed points of the frame: physics, input, audio and the
// like. Every engine makes all its systems once, when it is constructed, in the order of
// SystemSlot: within each point of the frame their work runs in that order. Systems live as long
// as the engine and outlive every object, so components may unregister from them when
// destroyed.

#include <cstddef>

namespace engine {

// The systems in frame order: input is read before the UI routes the pointer, what the UI leaves
// goes on to the colliders (picking), and the UI's frame work runs before the audio's. The
// outside services' frame work comes last, just before the Update callbacks.
enum class SystemSlot : std::size_t {
    Input,
    View,
    Ui,
    Picking,
    Audio,
    Physics,
    Tween,
    CameraRig,
    Meshes,
    Services,
};
inline constexpr std::size_t kSystemCount = static_cast<std::size_t>(SystemSlot::Services) + 1;

class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem() = default;

    // Once per physics step, after the FixedUpdate callbacks: the world step and its contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Once per frame before the Update callbacks: input and pointer events.
    virtual void BeforeUpdate() {}
    // Once per frame after the LateUpdate callbacks, when cameras and objects have moved.
    virtual void AfterLateUpdate() {}
};

}  // namespace engine

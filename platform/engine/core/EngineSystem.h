#pragma once

// A part of the engine with work at fixed points of the frame: physics, input, audio and the
// like. Systems are made on first use (Engine::System<T>()) and live as long as the engine;
// they outlive every object, so components may unregister from them when destroyed.

namespace engine {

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

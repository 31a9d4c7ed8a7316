#pragma once

// The engine-wide view state: the screen and the cameras that are enabled, in the order they
// were enabled.

#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/view/Screen.h"

namespace engine {

class Camera;
class Engine;

class ViewSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::View;

    explicit ViewSystem(Engine& engine);

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // The first enabled camera tagged "MainCamera", or null.
    Camera* mainCamera() const;
    // Enabled cameras from the lowest depth to the highest (the order a frontend draws them).
    std::vector<Camera*> cameras() const;

    // Called by cameras as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    Screen screen_;
    std::vector<Ref<Camera>> enabled_;
};

}  // namespace engine

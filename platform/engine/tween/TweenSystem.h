#pragma once

// TweenSystem: runs every tween once per frame before the Update callbacks, so that Update and
// LateUpdate see this frame's values and completion callbacks run before them. A tween made
// during a frame first moves in the next one.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenState.h"

namespace engine {

class Engine;

class TweenSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Tween;

    explicit TweenSystem(Engine& engine) : engine_(engine) {}

    Tween Add(Ref<Object> target, float duration, detail::TweenStarter start);
    std::size_t activeCount() const;

    void BeforeUpdate() override;

private:
    void Advance(detail::TweenState& state, double now);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine

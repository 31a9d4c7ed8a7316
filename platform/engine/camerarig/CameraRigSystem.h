#pragma once

// The enabled camera rig nodes, for the brain to choose from.

#include <cstdint>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class CameraRigNode;
class Engine;

class CameraRigSystem final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::CameraRig;

    explicit CameraRigSystem(Engine& /*engine*/) {}

    // Returns the node's place in enable order.
    std::uint64_t Add(CameraRigNode& node);
    void Remove(CameraRigNode& node);

    // The live node: the highest priority among enabled top-level nodes (nodes driven by a
    // state-driven camera are not candidates), the later enabled on a tie.
    CameraRigNode* Live() const;

private:
    std::vector<Ref<CameraRigNode>> nodes_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace engine

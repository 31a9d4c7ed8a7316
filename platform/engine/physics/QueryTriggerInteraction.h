#pragma once

// Whether a query reports trigger colliders: as the world's queriesHitTriggers setting says
// (true unless changed), never, or always.

#include <cstdint>

namespace engine {

enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

}  // namespace engine

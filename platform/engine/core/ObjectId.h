#pragma once

// An object's identity: a slot in the object table plus the generation that slot had when the
// object took it. A destroyed object's slot gets a new generation, so stale ids resolve to null.

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const ObjectId&) const = default;

    std::uint64_t Packed() const { return (std::uint64_t{generation} << 32U) | slot; }
    static ObjectId FromPacked(std::uint64_t packed) {
        return {static_cast<std::uint32_t>(packed & 0xffffffffU),
                static_cast<std::uint32_t>(packed >> 32U)};
    }
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(const engine::ObjectId& id) const noexcept {
        return std::hash<std::uint64_t>{}(id.Packed());
    }
};

#pragma once

// Trigger pairs: after each step, every broadphase pair with a trigger side and a component
// with trigger callbacks on either side is tested exactly (pairs that have not moved since keep
// their last answer), and the set of touching pairs is
// compared with the last step's to find who entered and who left.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/bullet/LayerMatrix.h"
#include "platform/engine/physics/bullet/Records.h"
#include "platform/engine/physics/bullet/ShapeContact.h"

namespace engine::physics {

struct TriggerEvent {
    // The collider made first, then the other.
    Ref<Collider> first;
    Ref<Collider> second;
    bool enter = false;
};

class TriggerTracker {
public:
    // Events in a stable order: exits, then entries, each by the pair's creation indices.
    void Update(btOverlappingPairCache& pairs, ShapeContact& contact, const LayerMatrix& layers,
                std::uint64_t step, std::vector<TriggerEvent>& events);
    // Drops the collider's pairs without events.
    void Forget(const ColliderRecord& record);

private:
    struct Touch {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;

        // Pairs are known by their colliders' creation indices.
        friend auto operator<=>(const Touch& x, const Touch& y) {
            return x.first != y.first ? x.first <=> y.first : x.second <=> y.second;
        }
        friend bool operator==(const Touch& x, const Touch& y) {
            return x.first == y.first && x.second == y.second;
        }
    };

    void Consider(ColliderRecord& a, ColliderRecord& b, ShapeContact& contact,
                  const LayerMatrix& layers, std::uint64_t step);
    bool WasTouching(const Touch& touch) const;

    std::vector<Touch> touching_;
    std::vector<Touch> current_;
};

}  // namespace engine::physics

/*
 * Keeps the sorted list of touching pairs from one step to the next and turns the differences into
 * events. Update walks the broadphase's pairs, Consider adds the collider pairs that touch to
 * current_, and two set differences against touching_ give the exits and entries before the lists
 * are swapped. The sorting is needed for more than the order of events: the set differences and
 * WasTouching rely on it. touching_ holds plain pointers to records, so Forget has to run before a
 * record is destroyed.
 */
#include "platform/engine/physics/bullet/TriggerTracker.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"

namespace engine::physics {
namespace {

bool Live(const ColliderRecord& record) {
    return record.owner != nullptr && !record.collider->gameObject().isDestroying();
}

// The mobile engines' rule: a trigger on one side, a Rigidbody somewhere, not one body.
bool MayTrigger(const ColliderRecord& a, const ColliderRecord& b, const LayerMatrix& layers) {
    return (a.trigger || b.trigger) && (a.attached != nullptr || b.attached != nullptr) &&
           !(a.attached != nullptr && a.attached == b.attached) && layers.Collide(a.layer, b.layer);
}

// Pairs where neither side has a component with trigger callbacks have nobody to tell, so they
// are not tested; a listener added later hears of a pair already touching as an entry.
bool Heard(const ColliderRecord& a, const ColliderRecord& b) {
    return a.listens || b.listens;
}

// Unchanged since before the last update, so the last answer still holds.
bool Settled(const ColliderRecord& record, std::uint64_t step) {
    // At step 10 a change stamped 9 or 10 calls for a new test, and one stamped 8 does not.
    return record.changedStep + 1 < step && record.owner->movedStep + 1 < step;
}

}  // namespace

void TriggerTracker::Update(btOverlappingPairCache& pairs, ShapeContact& contact,
                            const LayerMatrix& layers, std::uint64_t step,
                            std::vector<TriggerEvent>& events) {
    current_.clear();
    const btBroadphasePairArray& candidates = pairs.getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const btBroadphasePair& pair = candidates[i];
        BodyRecord& a = BodyOf(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        BodyRecord& b = BodyOf(*static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!IsTriggerKind(a.kind) && !IsTriggerKind(b.kind)) {
            continue;
        }
        // The broadphase pairs whole bodies, and a body can hold many colliders, so each
        // combination is decided on its own.
        for (ColliderRecord* pieceA : a.pieces) {
            for (ColliderRecord* pieceB : b.pieces) {
                Consider(*pieceA, *pieceB, contact, layers, step);
            }
        }
    }
    std::ranges::sort(current_);

    const auto event = [&events](const Touch& touch, bool enter) {
        events.push_back({touch.a->collider, touch.b->collider, enter});
    };
    std::vector<Touch> left;
    std::ranges::set_difference(touching_, current_, std::back_inserter(left));
    for (const Touch& touch : left) {
        // An exit can name a collider that is being destroyed or has lost its body; such a pair
        // ends without an event.
        if (Live(*touch.a) && Live(*touch.b)) {
            event(touch, false);
        }
    }
    std::vector<Touch> entered;
    std::ranges::set_difference(current_, touching_, std::back_inserter(entered));
    for (const Touch& touch : entered) {
        event(touch, true);
    }
    touching_.swap(current_);
}

void TriggerTracker::Consider(ColliderRecord& a, ColliderRecord& b, ShapeContact& contact,
                              const LayerMatrix& layers, std::uint64_t step) {
    // The exact test comes after these cheaper checks. A pair turned away here is missing from
    // current_, so if it touched last step it comes up as an exit.
    if (!Heard(a, b) || !Live(a) || !Live(b) || !MayTrigger(a, b, layers)) {
        return;
    }
    // Ordering by creation index makes the same two colliders an equal Touch whichever side the
    // broadphase lists first.
    const bool aFirst = a.collider->creationIndex() < b.collider->creationIndex();
    ColliderRecord& first = aFirst ? a : b;
    ColliderRecord& second = aFirst ? b : a;
    const Touch touch{first.collider->creationIndex(), second.collider->creationIndex(), &first,
                      &second};
    const bool touching = Settled(a, step) && Settled(b, step)
                              ? WasTouching(touch)
                              : contact.Touching(*a.owner->object, *a.built.shape, WorldPose(a),
                                                 *b.owner->object, *b.built.shape, WorldPose(b));
    if (touching) {
        current_.push_back(touch);
    }
}

bool TriggerTracker::WasTouching(const Touch& touch) const {
    return std::ranges::binary_search(touching_, touch);
}

void TriggerTracker::Forget(const ColliderRecord& record) {
    std::erase_if(touching_, [&record](const Touch& touch) {
        return touch.a == &record || touch.b == &record;
    });
}

}  // namespace engine::physics

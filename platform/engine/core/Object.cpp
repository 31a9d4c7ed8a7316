/*
 * Gives each Object a table slot on construction and takes it back on destruction, so an id
 * resolves by a bounds check and a generation compare, without touching the object.
 */
#include "platform/engine/core/Object.h"

#include <vector>

#include "platform/engine/core/TypeInfo.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never used, so a default ObjectId is null.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        std::uint32_t slot = 0;
        if (freeSlots.empty()) {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        slots[slot].object = object;
        return {slot, slots[slot].generation};
    }

    void Remove(ObjectId id) {
        Slot& entry = slots[id.slot];
        entry.object = nullptr;
        // Raised on release, so old ids fail at once: after {5, 1} is removed, slot 5 is next
        // handed out as {5, 2}.
        ++entry.generation;
        freeSlots.push_back(id.slot);
    }

    Object* Find(ObjectId id) const {
        if (id.slot == 0 || id.slot >= slots.size()) {
            return nullptr;
        }
        const Slot& entry = slots[id.slot];
        return entry.generation == id.generation ? entry.object : nullptr;
    }
};

ObjectTable& Table() {
    // Built on first use, so Objects constructed during static initialisation find it ready.
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {
}

Object::~Object() {
    // Runs after the derived destructors, so the id still resolves while they execute.
    Table().Remove(id_);
}

std::string Object::Description() const {
    return "(" + TypeNameOf(*this) + ")";
}

Object* Object::Resolve(ObjectId id) {
    return Table().Find(id);
}

}  // namespace engine

#pragma once

// Ref<T>: a weak handle to an Object. Cheap to copy and test; reads as null once the target is
// destroyed. Following a null Ref throws MissingReference, which the engine reports and contains.

#include <cstddef>
#include <type_traits>

#include "platform/engine/core/MissingReference.h"
#include "platform/engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null converts like a pointer
    Ref(T* target) : id_(target != nullptr ? target->id() : ObjectId{}) {}  // NOLINT
    Ref(T& target) : id_(target.id()) {}                                    // NOLINT

    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& Checked() const {
        T* target = get();
        if (target == nullptr) {
            throw MissingReference(id_ ? "Missing reference: the object has been destroyed"
                                       : "Missing reference: the reference is not set");
        }
        return *target;
    }

    ObjectId id_;
};

}  // namespace engine

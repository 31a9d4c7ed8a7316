#pragma once

// Base of everything a handle can point at: scene objects, components and loaded assets.
// Each live Object owns one slot of the process-wide object table; handles (Ref<T>) hold the
// slot and generation only, so they read as null once the object is gone.

#include <string>
#include <string_view>

#include "platform/engine/core/ObjectId.h"

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }

    // The platform's text form of an object: "name (Type)".
    virtual std::string Description() const;

    // Resolves an id to its live object, or nullptr.
    static Object* Resolve(ObjectId id);

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace engine

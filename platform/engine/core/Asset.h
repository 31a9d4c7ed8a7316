#pragma once

// A data asset: settings loaded from a resource file, not attached to any scene object.

#include "platform/engine/core/Object.h"

namespace engine {

class FieldVisitor;

class Asset : public Object {
public:
    virtual void Fields(FieldVisitor& visitor);

protected:
    Asset() = default;
};

}  // namespace engine

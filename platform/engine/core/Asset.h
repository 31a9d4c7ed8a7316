#pragma once

// A data asset: settings loaded from a resource file, not attached to any scene object.

#include <string>

#include "platform/engine/core/Object.h"

namespace engine {

class FieldVisitor;

class Asset : public Object {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Description() const override;

    virtual void Fields(FieldVisitor& visitor);

protected:
    Asset() = default;

private:
    std::string name_;
};

}  // namespace engine

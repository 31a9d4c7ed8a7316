/*
 * Describes an asset by its name and type and declares no fields by default.
 */
#include "platform/engine/core/Asset.h"

#include "platform/engine/core/TypeInfo.h"

namespace engine {

std::string Asset::Description() const {
    return name_ + " (" + TypeNameOf(*this) + ")";
}

void Asset::Fields(FieldVisitor& /*visitor*/) {
}

}  // namespace engine

#include "platform/engine/core/Asset.h"

namespace engine {

void Asset::Fields(FieldVisitor& /*visitor*/) {
}

}  // namespace engine

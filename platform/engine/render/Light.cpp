/*
 * Presents a light's settings to a field visitor, after those of its base behaviour.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/render/NamedEnumField.h"

namespace engine {

void Light::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    // The name table follows the order of LightType, so both have to change together.
    NamedEnumField(visitor, "type", type, kLightTypeNames, *this);
    visitor.Field("color", color);
    visitor.Field("intensity", intensity);
    visitor.Field("range", range);
    visitor.Field("spotAngle", spotAngle);
    visitor.Field("castShadows", castShadows);
}

}  // namespace engine

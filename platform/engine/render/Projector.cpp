/*
 * Passes the projector's settings to a visitor under their field names, after those of its base
 * class. Values go through as they are, with no range check here.
 */
#include "platform/engine/render/Projector.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void Projector::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("material", material);
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("aspectRatio", aspectRatio);
    visitor.Field("nearClipPlane", nearClipPlane);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("orthographic", orthographic);
    visitor.Field("orthographicSize", orthographicSize);
}

}  // namespace engine

/*
 * Passes an image's settings to a visitor, then repairs what is out of range: an unknown type,
 * fill method or origin is logged with the object's hierarchy path and replaced, so drawing code
 * can rely on the values.
 */
#include "platform/engine/ui/Image.h"

#include <cmath>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

void Image::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("sprite", sprite);
    visitor.Field("type", type);
    visitor.Field("fillMethod", fillMethod);
    visitor.Field("fillOrigin", fillOrigin);
    visitor.Field("fillClockwise", fillClockwise);
    visitor.Field("fillAmount", fillAmount_);

    const std::string where = "Image on " + transform().HierarchyPath() + ": ";
    if (type != Type::Simple && type != Type::Filled) {
        Log::Error(where + "type " + std::to_string(static_cast<int>(type)) +
                   " is not 0 (Simple) or 1 (Filled); using Simple");
        type = Type::Simple;
    }
    if (fillMethod < FillMethod::Horizontal || fillMethod > FillMethod::Radial360) {
        Log::Error(where + "fillMethod " + std::to_string(static_cast<int>(fillMethod)) +
                   " is not 0 (Horizontal), 1 (Vertical) or 2 (Radial360); using Horizontal");
        fillMethod = FillMethod::Horizontal;
    }
    if (fillOrigin < 0 || fillOrigin > 3) {
        Log::Error(where + "fillOrigin " + std::to_string(fillOrigin) +
                   " is not between 0 and 3; using 0");
        fillOrigin = 0;
    }
    // The visitor may have written straight into the private field, so the value goes through the
    // setter to be clamped: 1.7 becomes 1 and -0.2 becomes 0.
    SetFillAmount(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    // NaN is caught before the clamp because it fails ordinary comparisons and could pass through
    // one; it becomes 0.
    fillAmount_ = std::isnan(amount) ? 0.0F : Mathf::Clamp01(amount);
}

}  // namespace engine

/*
 * Fits a canvas to the screen. scaleFactor gives the pixels per canvas unit, and size, rect and
 * LayOut build on it, so they agree with each other. The scale and the nesting test are cached
 * together with the inputs or version counters they came from and compared on every call, so
 * nothing has to invalidate them. The canvas is registered with EventSystem from OnEnable until
 * OnDisable.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/view/ViewSystem.h"

namespace engine {
namespace {

// Keeps zero, negative, NaN and infinite sizes out of the division and logarithm in scaleFactor.
bool UsableReference(Vector2 reference) {
    return reference.x > 0.0F && reference.y > 0.0F && std::isfinite(reference.x) &&
           std::isfinite(reference.y);
}

}  // namespace

void Canvas::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("referenceResolution", referenceResolution);
    visitor.Field("matchWidthOrHeight", matchWidthOrHeight);
    visitor.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    if (!UsableReference(referenceResolution)) {
        Log::Error("Canvas on " + transform().HierarchyPath() + ": referenceResolution " +
                   std::to_string(referenceResolution.x) + "x" +
                   std::to_string(referenceResolution.y) +
                   " is not a screen size; drawing at one pixel per unit");
    }
    engine().System<EventSystem>().Add(*this);
}

void Canvas::OnDisable() {
    engine().System<EventSystem>().Remove(*this);
}

const Screen& Canvas::screen() const {
    return engine().System<ViewSystem>().screen();
}

float Canvas::scaleFactor() const {
    // Tested again here, as the public field can change after OnEnable reported on it.
    if (!UsableReference(referenceResolution)) {
        return 1.0F;
    }
    const Screen& shown = screen();
    if (scale_.width != shown.width() || scale_.height != shown.height() ||
        !(scale_.referenceResolution == referenceResolution) ||
        scale_.matchWidthOrHeight != matchWidthOrHeight) {
        // The two ratios are blended as logarithms, so doubling one side and halving the other
        // cancel out. For an 800x600 reference on a 1600x300 screen they are 1 and -1; a match of
        // 0.5 gives 0 and so a factor of 1, where a plain average of 2 and 0.5 would give 1.25. A
        // match of 0 follows the width alone, 1 the height.
        const float byWidth = std::log2(static_cast<float>(shown.width()) / referenceResolution.x);
        const float byHeight =
            std::log2(static_cast<float>(shown.height()) / referenceResolution.y);
        scale_ = {shown.width(), shown.height(), referenceResolution, matchWidthOrHeight,
                  std::exp2(Mathf::Lerp(byWidth, byHeight, matchWidthOrHeight))};
    }
    return scale_.factor;
}

Vector2 Canvas::size() const {
    // Pixels divided by pixels per unit: a 1600x1200 screen at a factor of 2 is 800x600 units.
    const Screen& shown = screen();
    return Vector2{static_cast<float>(shown.width()), static_cast<float>(shown.height())} /
           scaleFactor();
}

Rect Canvas::rect() const {
    const Vector2 extent = size();
    // The origin is the canvas centre, so 800x600 units run from -400 to 400 and from -300 to 300.
    return {-extent.x * 0.5F, -extent.y * 0.5F, extent.x, extent.y};
}

bool Canvas::isRoot() const {
    return enabled() && !UnderAnotherCanvas();
}

bool Canvas::UnderAnotherCanvas() const {
    const std::uint64_t structure = GameObject::structureVersion();
    const std::uint64_t activation = GameObject::activationVersion();
    // The answer can change only when the hierarchy or an activation changes, so the walk up the
    // parents is skipped while both counters stand still.
    if (nesting_.found && nesting_.structureVersion == structure &&
        nesting_.activationVersion == activation) {
        return nesting_.underAnother;
    }
    bool under = false;
    for (const Transform* above = transform().parent(); above != nullptr && !under;
         above = above->parent()) {
        // A disabled canvas does not count, and the search goes on above it.
        const Canvas* outer = above->GetComponent<Canvas>();
        under = outer != nullptr && outer->enabled();
    }
    nesting_ = {structure, activation, true, under};
    return under;
}

void Canvas::LayOut() {
    const Screen& shown = screen();
    // World units are screen pixels here: the canvas centre sits at half the screen size, and the
    // scale below turns canvas units into pixels.
    const Vector3 centre{static_cast<float>(shown.width()) * 0.5F,
                         static_cast<float>(shown.height()) * 0.5F, 0.0F};
    const float scale = scaleFactor();
    Transform& pose = transform();
    // Each part of the pose is written only when it differs, so a canvas already in place leaves
    // its transform untouched.
    if (!(pose.position() == centre)) {
        pose.SetPosition(centre);
    }
    if (!(pose.rotation() == Quaternion::identity())) {
        pose.SetRotation(Quaternion::identity());
    }
    if (!(pose.localScale() == Vector3{scale, scale, scale})) {
        pose.SetLocalScale({scale, scale, scale});
    }
}

}  // namespace engine

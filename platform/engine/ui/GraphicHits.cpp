/*
 * Keeps one record per listed graphic, at the same index, and tests screen points against those
 * records alone. Update refreshes them and reports whether anything differs; Raycast then maps the
 * point into each rectangle, so it is only as current as the last Update.
 */
#include "platform/engine/ui/GraphicHits.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

bool GraphicHits::TakesPointer(const CanvasContents& contents,
                               const CanvasContents::Hittable& graphic) {
    if (!graphic.graphic->raycastTarget) {
        return false;
    }
    // One enabled group that lets the pointer through is enough, however far up the chain it sits.
    for (std::size_t link = graphic.group; link != CanvasContents::kNoGroup;
         link = contents.groups()[link].above) {
        const CanvasGroup& group = *contents.groups()[link].group;
        if (group.enabled() && !group.blocksRaycasts) {
            return false;
        }
    }
    return true;
}

bool GraphicHits::Update(const CanvasContents& contents) {
    const std::vector<CanvasContents::Hittable>& graphics = contents.graphics();
    const bool rebuilt = !built_ || generation_ != contents.generation();
    bool changed = rebuilt;
    if (rebuilt) {
        // After a rebuild an index may stand for another graphic, so the old records are all
        // dropped.
        seen_.assign(graphics.size(), Seen{});
        generation_ = contents.generation();
        built_ = true;
    }
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Seen& seen = seen_[i];
        const bool takes = TakesPointer(contents, graphics[i]);
        changed = changed || takes != seen.takesPointer;
        seen.takesPointer = takes;
        if (!takes) {
            // Its pose is of no interest until it takes the pointer again.
            seen.placed = false;
            continue;
        }
        RectTransform& rect = *graphics[i].rect;
        const Rect area = rect.rect();
        const Transform& pose = rect.transform();
        const std::uint64_t version = pose.worldVersion();
        // The rectangle is compared as well as the world version, and the matrix is inverted again
        // only when either differs.
        if (seen.placed && seen.worldVersion == version && seen.rect == area) {
            continue;
        }
        const Matrix4x4& world = pose.localToWorldMatrix();
        seen = {true, true, version, area, world.inverse(), world.GetPosition().z};
        changed = true;
    }
    return changed;
}

std::optional<std::size_t> GraphicHits::Raycast(Vector2 screenPoint) const {
    // Goes from the last drawn to the first, so the topmost hit wins; with no records the loop
    // ends at once.
    for (std::size_t i = seen_.size(); i-- > 0;) {
        const Seen& seen = seen_[i];
        if (!seen.takesPointer) {
            continue;
        }
        // The point is given the rectangle's own world depth before it is mapped. With a scale of
        // 1, no rotation and the origin at (100, 50), the screen point (130, 60) becomes (30, 10).
        const Vector3 local =
            seen.screenToLocal.MultiplyPoint3x4(Vector3::FromVector2(screenPoint, seen.depth));
        if (seen.rect.Contains(local.ToVector2())) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace engine

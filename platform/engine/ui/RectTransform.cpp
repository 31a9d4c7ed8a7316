/*
 * Places a rectangle inside its parent's and keeps the object's Transform on the pivot. The
 * queries call ForceUpdate first, which goes up through ParentRect to a root canvas or to an
 * object with no rectangle above it, then works back down. The result is kept in placed_, which
 * serves both to skip an unchanged layout and to notice a Transform moved by hand. The pass number
 * and flag are static, so one LayoutPass covers all rectangles.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("pivot", pivot);
    visitor.Field("sizeDelta", sizeDelta);
    visitor.Field("anchoredPosition", anchoredPosition);
}

void RectTransform::Awake() {
    ForceUpdate();
}

RectTransform::LayoutPass::LayoutPass() {
    // A new number makes the marks of earlier passes stale without visiting any rectangle. The
    // first pass is 1, so a new rectangle's mark of 0 does not match it.
    ++pass_;
    inPass_ = true;
}

RectTransform::LayoutPass::~LayoutPass() {
    inPass_ = false;
}

const RectTransform::Links& RectTransform::links() {
    const std::uint64_t version = GameObject::structureVersion();
    if (!links_.found || links_.structureVersion != version) {
        const Transform* parent = transform().parent();
        links_.own = GetComponent<Canvas>();
        links_.parentCanvas = parent != nullptr ? parent->GetComponent<Canvas>() : nullptr;
        links_.parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        links_.structureVersion = version;
        links_.found = true;
    }
    return links_;
}

Rect RectTransform::ParentRect() {
    const Links& around = links();
    if (Canvas* canvas = around.parentCanvas.get(); canvas != nullptr && canvas->isRoot()) {
        canvas->LayOut();
        return canvas->rect();
    }
    if (RectTransform* parentRect = around.parentRect.get()) {
        parentRect->ForceUpdate();
        return parentRect->rect_;
    }
    return {};
}

bool RectTransform::StillPlaced(const Rect& parent, Vector2 local) const {
    return placed_ && placed_->parent == parent && placed_->anchorMin == anchorMin &&
           placed_->anchorMax == anchorMax && placed_->pivot == pivot &&
           placed_->sizeDelta == sizeDelta && placed_->anchoredPosition == anchoredPosition &&
           placed_->localPosition == local;
}

void RectTransform::ForceUpdate() {
    if (inPass_) {
        if (laidOutInPass_ == pass_) {
            return;
        }
        // A field changed after this mark has no effect on the rectangle until the pass ends.
        laidOutInPass_ = pass_;
    }
    if (Canvas* canvas = links().own.get(); canvas != nullptr && canvas->isRoot()) {
        canvas->LayOut();
        rect_ = canvas->rect();
        return;
    }
    const Rect parent = ParentRect();
    const Vector3 local = transform().localPosition();
    if (StillPlaced(parent, local.ToVector2())) {
        return;
    }
    // With a parent from -400 to 400 and anchors 0.25 and 0.75, the anchors land at -200 and 200,
    // a span of 400. A sizeDelta of 100 makes the size 500, and a pivot of 0.5 puts the reference
    // at 0.
    const Vector2 anchorLow = parent.min() + Vector2::Scale(parent.size(), anchorMin);
    const Vector2 anchorHigh = parent.min() + Vector2::Scale(parent.size(), anchorMax);
    const Vector2 span = anchorHigh - anchorLow;
    const Vector2 size = span + sizeDelta;
    const Vector2 reference = anchorLow + Vector2::Scale(span, pivot);

    // A Transform that left its last spot while anchoredPosition stayed the same was moved by
    // hand. The offset is measured from the old reference: local 80 with reference 50 gives 30. If
    // both changed, the field wins and the move is overwritten.
    if (placed_ && placed_->anchoredPosition == anchoredPosition &&
        !(local.ToVector2() == placed_->localPosition)) {
        anchoredPosition = local.ToVector2() - placed_->anchorReference;
    }
    const Vector2 target = reference + anchoredPosition;
    if (!(local.ToVector2() == target)) {
        transform().SetLocalPosition({target.x, target.y, local.z});
    }
    placed_ = Placement{parent,    anchorMin,        anchorMax, pivot,
                        sizeDelta, anchoredPosition, target,    reference};
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() {
    ForceUpdate();
    return rect_;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    ForceUpdate();
    const Transform& t = transform();
    const Vector2 low = rect_.min();
    const Vector2 high = rect_.max();
    return {t.TransformPoint({low.x, low.y, 0.0F}), t.TransformPoint({low.x, high.y, 0.0F}),
            t.TransformPoint({high.x, high.y, 0.0F}), t.TransformPoint({high.x, low.y, 0.0F})};
}

Vector3 RectTransform::worldPosition() {
    ForceUpdate();
    return transform().position();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int index = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    // For a width of 500 in a parent 800 wide with anchors 0.25 and 0.75, the span gives 400 and
    // sizeDelta becomes 100.
    sizeDelta[index] = size - parent.size()[index] * (anchorMax[index] - anchorMin[index]);
    ForceUpdate();
}

}  // namespace engine

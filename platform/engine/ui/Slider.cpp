/*
 * Keeps a number within limits and ties it to the fill and handle rectangles. Code and pointer
 * both end in Set, which conforms the value, moves the visuals and then raises the event if asked.
 * Pointer positions become a fraction of the track's length, are flipped for reversed directions
 * and go through SetNormalizedValue. Enabling the slider draws the loaded value without raising
 * the event.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

RectTransform* ParentRectOf(const RectTransform& child) {
    const Transform* parent = child.transform().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("minValue", minValue);
    visitor.Field("maxValue", maxValue);
    visitor.Field("wholeNumbers", wholeNumbers);
    visitor.Field("direction", direction);
    visitor.Field("fillRect", fillRect);
    visitor.Field("handleRect", handleRect);
    visitor.Field("value", value_);
    visitor.Field("onValueChanged", onValueChanged);

    if (direction < Direction::LeftToRight || direction > Direction::TopToBottom) {
        Log::Error("Slider on " + transform().HierarchyPath() + ": direction " +
                   std::to_string(static_cast<int>(direction)) +
                   " is not between 0 (LeftToRight) and 3 (TopToBottom); using LeftToRight");
        direction = Direction::LeftToRight;
    }
    value_ = Conformed(value_);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

// The limits are sorted first, so minValue may be above maxValue. NaN becomes the lower limit, and
// rounding comes last: in 0..10 with whole numbers, 3.7 becomes 4.
float Slider::Conformed(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::isnan(value) ? low : Mathf::Clamp(value, low, high);
    return wholeNumbers ? Mathf::Round(clamped) : clamped;
}

float Slider::value() const {
    // The limits and wholeNumbers are public and can change after the value was stored, so it is
    // conformed again at each read.
    return Conformed(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::Set(float value, bool notify) {
    const float before = this->value();
    value_ = Conformed(value);
    UpdateVisuals();
    // The comparison uses conformed values, so moving from 4 to 4.2 with whole numbers raises
    // nothing. The visuals are already up to date when listeners run.
    if (notify && value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* fillImage = fill->GetComponent<Image>();
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        // A filled image keeps its anchors across the whole parent and shows the value by its fill
        // amount. Otherwise the rectangle itself shrinks: at 0.25, left to right spans 0 to 0.25,
        // while right to left spans 0.75 to 1.
        if (fillImage != nullptr && fillImage->type == Image::Type::Filled) {
            fillImage->SetFillAmount(fraction);
        } else if (reversed()) {
            low[axis()] = 1.0F - fraction;
        } else {
            high[axis()] = fraction;
        }
        fill->anchorMin = low;
        fill->anchorMax = high;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        // Both anchors meet at one point along the slider, so the handle's length there comes from
        // sizeDelta alone; across the slider it stretches with its parent.
        low[axis()] = high[axis()] = reversed() ? 1.0F - fraction : fraction;
        handle->anchorMin = low;
        handle->anchorMax = high;
    }
}

RectTransform* Slider::TrackRect() const {
    // The handle's anchors are fractions of its parent, so reading the pointer across that same
    // rectangle puts the handle under the pointer.
    if (const RectTransform* handle = handleRect.get()) {
        if (RectTransform* track = ParentRectOf(*handle)) {
            return track;
        }
    }
    if (const RectTransform* fill = fillRect.get()) {
        if (RectTransform* track = ParentRectOf(*fill)) {
            return track;
        }
    }
    return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* track = TrackRect();
    if (track == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint, nullptr,
                                                                  local)) {
        return;
    }
    const Rect area = track->rect();
    const float length = area.size()[axis()];
    // Written as a negation so that a NaN length is refused along with zero and negative ones,
    // before the division.
    if (!(length > 0.0F)) {
        return;
    }
    // On a track from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Points past the ends stop at 0 or 1.
    const float along = Mathf::Clamp01((local[axis()] - area.min()[axis()]) / length);
    SetNormalizedValue(reversed() ? 1.0F - along : along);
}

void Slider::OnUiPointerDown(const PointerEventData& event) {
    // The base class records the press, which OnUiDrag needs: a press that began while the slider
    // was not interactable does not start dragging later.
    Selectable::OnUiPointerDown(event);
    if (IsInteractable()) {
        SetFromPointer(event.position);
    }
}

void Slider::OnUiDrag(const PointerEventData& event) {
    if (IsInteractable() && pressed()) {
        SetFromPointer(event.position);
    }
}

}  // namespace engine

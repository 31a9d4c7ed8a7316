#pragma once

// Slider: a value between minValue and maxValue, set by code or by pressing and dragging along
// the slider. The fill and handle rectangles follow the value: the fill's anchors span from
// the start to the value (or a filled fill image's fillAmount shows it), the handle's anchors
// sit at the value. Pointer positions are read across the handle's parent rectangle (or the
// fill's, or the slider's own).

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/FloatEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0F;
    float maxValue = 1.0F;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised with the new value whenever it changes.
    FloatEvent onValueChanged;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;

    // Within the range, and whole when wholeNumbers is set.
    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnUiPointerDown(const PointerEventData& event) override;
    void OnUiDrag(const PointerEventData& event) override;

private:
    float Conformed(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    RectTransform* TrackRect() const;
    int axis() const;
    bool reversed() const;

    float value_ = 0.0F;
};

}  // namespace engine

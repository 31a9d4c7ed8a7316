#pragma once

// RectTransform: the layout rectangle of a UI object, next to its Transform. The rectangle is
// placed in its parent's rectangle (the canvas at the top) by anchors, pivot, size and
// position, all in canvas units:
//   anchorMin, anchorMax   fractions of the parent's rectangle the corners are tied to
//   sizeDelta              how much bigger than the anchored span the rectangle is
//   pivot                  the point (a fraction of the rectangle) that the object sits at
//   anchoredPosition       the pivot's offset from the anchors' point at the pivot fraction
// Laying out moves the object's Transform to the pivot. Moving the Transform directly (a tween
// flying a coin, say) is taken back into anchoredPosition at the next layout. Layout runs at
// the start and end of each frame and whenever a query below asks for it; the queries lay out
// the parent chain first, so they are exact at any time. Under a canvas drawn over the
// screen, world positions are screen pixels.
//
// A rectangle is worked out again only when what it is made from differs from the last time:
// its parent's rectangle (or the screen, for a canvas), its five fields, or its Transform
// moved by hand. Otherwise a layout costs a comparison.
//
// Within one LayoutPass (the EventSystem's layout of every canvas, parents before children)
// each rectangle is looked at once, and children take their parent's rectangle as it stands.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    // While one lives, a rectangle laid out once is not laid out again.
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;
    };

    enum class Axis : std::uint8_t { Horizontal, Vertical };

    Vector2 anchorMin{0.5F, 0.5F};
    Vector2 anchorMax{0.5F, 0.5F};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 sizeDelta{100.0F, 100.0F};
    Vector2 anchoredPosition = Vector2::zero();

    void Fields(FieldVisitor& visitor) override;
    // The first layout takes the fields as they are and places the Transform.
    void Awake() override;

    // Lays out the parent chain and this rectangle, and places the Transform.
    void ForceUpdate();
    // In the object's own units, the pivot at the origin.
    Rect rect();
    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners();
    Vector3 worldPosition();
    // Sets sizeDelta so that the rectangle is this wide or high with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

private:
    // What the last layout was made from and where it put the Transform.
    struct Placement {
        Rect parent;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 sizeDelta;
        Vector2 anchoredPosition;
        Vector2 localPosition;
        Vector2 anchorReference;
    };

    // The canvas on this object and the canvas or rectangle on its parent, found again only
    // when components or parents have changed somewhere.
    struct Links {
        std::uint64_t structureVersion = 0;
        bool found = false;
        Ref<Canvas> own;
        Ref<Canvas> parentCanvas;
        Ref<RectTransform> parentRect;
    };

    Rect ParentRect();
    const Links& links();
    bool StillPlaced(const Rect& parent, Vector2 local) const;

    Rect rect_;
    std::optional<Placement> placed_;
    Links links_;
    std::uint64_t laidOutInPass_ = 0;

    static inline std::uint64_t pass_ = 0;
    static inline bool inPass_ = false;
};

}  // namespace engine

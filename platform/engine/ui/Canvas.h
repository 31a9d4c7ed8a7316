#pragma once

// Canvas: the root of a UI drawn over the whole screen. Its rectangle is the screen in canvas
// units; one canvas unit is scaleFactor() pixels, chosen as the mobile engines' "scale with
// screen size" does: the screen is compared with the reference resolution by width, by
// height, or by a blend of the two (matchWidthOrHeight 0 = width, 1 = height), on a
// logarithmic scale. The canvas object sits at the screen's centre with that scale, so world
// positions under it are screen pixels.
//
// Canvases with a higher sortingOrder draw over (and take the pointer before) lower ones. A
// canvas below another enabled canvas is laid out and drawn as part of the outer one.

#include <cstdint>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector2.h"

namespace engine {

class Screen;

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080.0F, 1920.0F};
    float matchWidthOrHeight = 0.0F;
    int sortingOrder = 0;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
    // The canvas rectangle in its own units: centred on the origin.
    Rect rect() const;
    // Enabled and not inside another enabled canvas.
    bool isRoot() const;
    // Puts the canvas object over the screen.
    void LayOut();

private:
    // The scale for the screen and settings it was worked out for.
    struct Scale {
        int width = -1;
        int height = -1;
        Vector2 referenceResolution;
        float matchWidthOrHeight = 0.0F;
        float factor = 1.0F;
    };
    // Whether another enabled canvas lies above, as of the tree's versions.
    struct Nesting {
        std::uint64_t structureVersion = 0;
        std::uint64_t activationVersion = 0;
        bool found = false;
        bool underAnother = false;
    };

    const Screen& screen() const;
    bool UnderAnotherCanvas() const;

    mutable Scale scale_;
    mutable Nesting nesting_;
};

}  // namespace engine

#pragma once

// GraphicHits: the hit test over a CanvasContents' graphics, with what each looked like when it
// was last looked at (whether it takes the pointer, its rectangle and its world pose, held as
// the matrix from the screen into the rectangle). Update tells whether any of that changed, so
// a pointer that has not moved needs no new test while the UI under it stands still.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/CanvasContents.h"

namespace engine {

class GraphicHits {
public:
    // Run inside a RectTransform::LayoutPass after the layout. True when a hit could differ
    // from the last test's (the contents' lists made again count).
    bool Update(const CanvasContents& contents);
    // The topmost graphic that takes the pointer at a screen point, as of the last Update.
    std::optional<std::size_t> Raycast(Vector2 screenPoint) const;

private:
    struct Seen {
        bool takesPointer = false;
        bool placed = false;
        std::uint64_t worldVersion = 0;
        Rect rect;
        Matrix4x4 screenToLocal = Matrix4x4::identity();
        float depth = 0.0F;
    };

    static bool TakesPointer(const CanvasContents& contents,
                             const CanvasContents::Hittable& graphic);

    std::vector<Seen> seen_;
    std::uint64_t generation_ = 0;
    bool built_ = false;
};

}  // namespace engine

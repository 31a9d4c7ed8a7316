#pragma once

// The part of an image's rectangle that it shows, in fractions of the rectangle (0, 0 at the
// bottom left, 1, 1 at the top right): the whole of a simple image, the fillAmount of a filled
// one. Each piece is a convex polygon; a radial sweep past a half turn comes in two.

#include <vector>

#include "platform/engine/math/Vector2.h"

namespace engine {
class Image;
}

using FillPiece = std::vector<engine::Vector2>;

std::vector<FillPiece> ShownPieces(const engine::Image& image);

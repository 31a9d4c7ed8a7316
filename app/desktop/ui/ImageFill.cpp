/*
 * Works out which part of the unit square an image shows, as convex polygons the layout then maps
 * onto the real corners. Simple images and straight fills give one box; a radial fill is built by
 * Radial from wedges, each made of the centre, points on the square's rim and the square's corners
 * between them. Angles are in degrees, counter-clockwise from the right.
 */
#include "app/desktop/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"

using engine::Image;
using engine::Vector2;

namespace {

FillPiece Box(float xMin, float yMin, float xMax, float yMax) {
    return {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}};
}

// Brings an angle into 0 to 360; fmod keeps the sign, so -90 stays -90 and needs the full turn
// added to become 270.
float Wrapped(float degrees) {
    const float turn = std::fmod(degrees, 360.0F);
    return turn < 0.0F ? turn + 360.0F : turn;
}

// Where a ray from the centre at this angle (counter-clockwise from the right) leaves the unit
// square.
Vector2 Rim(float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    // The larger component reaches the side first: at 45 degrees the reach is about 0.707, which
    // lands on the corner (1, 1). That component is never below about 0.7, so there is no division
    // by zero.
    const float reach = 0.5F / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vector2{0.5F, 0.5F} + direction * reach;
}

// The square's part between two rays at most a half turn apart, turning `turn` (+1
// counter-clockwise, -1 clockwise) from `from`.
FillPiece Wedge(float from, float sweep, float turn) {
    std::vector<std::pair<float, Vector2>> corners;
    for (const float corner : {45.0F, 135.0F, 225.0F, 315.0F}) {
        // How far the ray turns before it meets this corner. Clockwise from 90 with a sweep of
        // 180, corner 45 lies at 45 and corner 315 at 135, while 135 and 225 fall outside.
        const float along = Wrapped(turn * (corner - from));
        // Strict on both ends, since a corner lying on either ray is already added as that ray's
        // rim point.
        if (along > 0.0F && along < sweep) {
            corners.emplace_back(along, Rim(corner));
        }
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    FillPiece piece{{0.5F, 0.5F}, Rim(from)};
    for (const auto& corner : corners) {
        piece.push_back(corner.second);
    }
    piece.push_back(Rim(from + turn * sweep));
    return piece;
}

std::vector<FillPiece> Radial(const Image& image) {
    // Bottom, right, top, left.
    constexpr float kStart[] = {-90.0F, 0.0F, 90.0F, 180.0F};
    const float turn = image.fillClockwise ? -1.0F : 1.0F;
    // The clamp keeps the table index valid for whatever origin the image carries.
    float from = kStart[std::clamp(image.fillOrigin, 0, 3)];
    float left = 360.0F * image.fillAmount();
    std::vector<FillPiece> pieces;
    while (left > 0.0F) {
        // A wedge past a half turn would not be convex. An amount of 0.75 is 270 degrees and
        // splits into 180 and 90, the second starting where the first ended.
        const float sweep = std::min(left, 180.0F);
        pieces.push_back(Wedge(from, sweep, turn));
        from += turn * sweep;
        left -= sweep;
    }
    return pieces;
}

}  // namespace

std::vector<FillPiece> ShownPieces(const Image& image) {
    const float amount = image.fillAmount();
    if (image.type != Image::Type::Filled) {
        return {Box(0.0F, 0.0F, 1.0F, 1.0F)};
    }
    if (amount <= 0.0F) {
        return {};
    }
    // Origin 1 fills from the right or the top: an amount of 0.25 then covers 0.75 to 1. Other
    // values fill from the left or the bottom.
    const bool fromFar = image.fillOrigin == 1;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return {fromFar ? Box(1.0F - amount, 0.0F, 1.0F, 1.0F) : Box(0.0F, 0.0F, amount, 1.0F)};
        case Image::FillMethod::Vertical:
            return {fromFar ? Box(0.0F, 1.0F - amount, 1.0F, 1.0F) : Box(0.0F, 0.0F, 1.0F, amount)};
        case Image::FillMethod::Radial360:
            return Radial(image);
    }
    return {};
}

#pragma once

// Where the engine's conventions meet OpenGL's, in one place. The engine is left-handed (Y up,
// a camera looks down its own +Z) and its projection matrices already map to GL clip space
// (depth -1 at the near plane, +1 at the far one), so view and projection go to GL unchanged,
// column-major as the engine stores them. What differs is the winding: the engine's triangles
// are clockwise seen from the front, and stay clockwise on GL's screen.

#include <epoxy/gl.h>

#include "platform/engine/math/Matrix4x4.h"

namespace desktop {

inline constexpr GLenum kFrontFaceWinding = GL_CW;

// A mirroring model matrix (an odd number of negative scales) turns the winding round.
inline GLenum FrontFaceFor(const engine::Matrix4x4& localToWorld) {
    return localToWorld.determinant() < 0.0F ? GL_CCW : kFrontFaceWinding;
}

}  // namespace desktop

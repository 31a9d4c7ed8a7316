#pragma once

// The built-in primitive meshes, sized as the mobile engines make them: a unit cube, a sphere
// of diameter 1, a capsule and a cylinder 2 tall and 1 across (along Y), a 10 x 10 plane on XZ
// facing up, a unit quad on XY facing -Z, and a cone 1 tall and 1 across with its tip up.
// All are centred on the origin. Every engine shares one copy of each (PrimitiveMeshes).

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

inline constexpr std::array<std::string_view, 7> kPrimitiveNames = {
    "Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad", "Cone"};

std::string_view ToString(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);

class Meshes {
public:
    // A new mesh of the primitive, named after it.
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine

#pragma once

// The primitives a humanoid figure is drawn from: head, hair, eyes, torso, hips, arms, hands,
// legs and shoes, plus the outfit's own pieces (a police cap and badge, a suit's shirt front
// and tie, a hood, a skirt). Sized for the shared primitive meshes (PrimitiveMeshes.h).

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/HumanoidSkeleton.h"
#include "platform/engine/render/Meshes.h"

namespace engine {

enum class HumanoidOutfit { Casual, Police, Suit, Hoodie, Dress };

inline constexpr std::array<std::string_view, 5> kHumanoidOutfitNames = {"Casual", "Police", "Suit",
                                                                         "Hoodie", "Dress"};

struct FigurePart {
    PrimitiveType primitive;
    Matrix4x4 localToWorld;
    Color color;
};

struct HumanoidLook {
    Color skin;
    Color shirt;
    Color trousers;
    Color shoes;
    Color hair;
    HumanoidOutfit outfit = HumanoidOutfit::Casual;
};

// bodyToWorld places the 1.8 m skeleton in the world (its height scaling included).
void AppendHumanoidParts(const HumanoidSkeleton& body, const HumanoidLook& look,
                         const Matrix4x4& bodyToWorld, std::vector<FigurePart>& out);

}  // namespace engine

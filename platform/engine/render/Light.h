#pragma once

// A light: directional (sun-like, along the object's forward), point (all round, up to
// `range`) or spot (a cone of full angle `spotAngle` degrees along the object's forward, up to
// `range`). Lights nothing while switched off.

#include <array>
#include <string_view>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

inline constexpr std::array<std::string_view, 3> kLightTypeNames = {"Directional", "Point", "Spot"};

class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0F;
    float range = 10.0F;
    float spotAngle = 30.0F;
    bool castShadows = false;

    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine

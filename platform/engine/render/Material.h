#pragma once

// A material: how a surface looks. Frontends pick their look from `shader` and draw with the
// colours; the keyword "_EMISSION" makes a surface glow in its emission colour. Materials are
// assets shared by every renderer that uses them; a renderer's material() is its own copy.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Asset.h"
#include "platform/engine/math/Color.h"

namespace engine {

enum class RenderingMode { Opaque, Transparent };

inline constexpr std::array<std::string_view, 2> kRenderingModeNames = {"Opaque", "Transparent"};

class Material : public Asset {
public:
    std::string shader = "Standard";
    Color color = Color::white();
    Color emissionColor = Color::black();
    // Transparent surfaces blend by the alpha of `color`.
    RenderingMode renderingMode = RenderingMode::Opaque;
    std::vector<std::string> keywords;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool isTransparent() const { return renderingMode == RenderingMode::Transparent; }

    // A copy named "<name> (Instance)".
    std::unique_ptr<Material> CreateInstance() const;

    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine

/*
 * Turns a lamp's glow on or off by switching one shader keyword on its material, leaving the
 * emission colour and other properties as they are.
 */
#include "levels/glassbridge/bridge/LampGlow.h"

#include <string_view>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

constexpr std::string_view kEmissionKeyword = "_EMISSION";

}  // namespace

void SetLampGlow(engine::MeshRenderer& lamp, bool glowing) {
    engine::Material& material = lamp.material();
    if (glowing) {
        material.EnableKeyword(kEmissionKeyword);
    } else {
        material.DisableKeyword(kEmissionKeyword);
    }
}

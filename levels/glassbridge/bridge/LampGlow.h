#pragma once

// Lamps glow through their material's emission keyword; each lamp changes its own copy of the
// material so that lighting one lamp leaves the others that share the asset alone.

namespace engine {
class MeshRenderer;
}

void SetLampGlow(engine::MeshRenderer& lamp, bool glowing);

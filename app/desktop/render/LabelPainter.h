#pragma once

// Draws the scene's TextMesh labels flat on the screen where their anchors project, sized by
// their distance, under the canvases. Labels behind the camera are left out.

#include <vector>

#include "app/desktop/WindowSize.h"
#include "app/desktop/render/ViewMatrices.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class TextMesh;
}

namespace desktop {

void PaintLabels(const std::vector<const engine::TextMesh*>& labels, const ViewMatrices& view,
                 WindowSize screen, ImFont& font, ImDrawList& drawList);

}  // namespace desktop

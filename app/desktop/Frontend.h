#pragma once

// Everything that lives with the window: the window and its GL context, ImGui with the UI's
// fonts, the scene renderer and the sprites' textures. Members are declared so that the GL
// context goes last.

#include <imgui.h>

#include <memory>
#include <optional>
#include <string>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/render/SpriteTextures.h"
#include "app/desktop/ui/UiFonts.h"

namespace engine {
class Engine;
}

class FrameTimeOverlay;
class StartupClock;

namespace desktop {
class AdOverlay;
}

struct Frontend {
    std::unique_ptr<DesktopWindow> window;
    // Built while the window opens; ImGui's context uses it and goes first.
    std::unique_ptr<ImFontAtlas> fontAtlas;
    std::unique_ptr<ImGuiLayer> imgui;
    std::optional<UiFonts> fonts;
    std::unique_ptr<desktop::SceneRenderer> renderer;
    // Made on the first frame, from that frame's engine.
    std::unique_ptr<desktop::SpriteTextures> sprites;

    // False, with the reason in `error`, when any part does not start. A clock, when given,
    // times each part.
    bool Open(WindowUse use, std::string& error, StartupClock* clock = nullptr);
    // The whole frame into the back buffer: the scene, its labels, the canvases and, when
    // given, the ads over them and the frame-time overlay.
    void Draw(engine::Engine& engine, const FrameTimeOverlay* overlay,
              const desktop::AdOverlay* ads = nullptr);
};

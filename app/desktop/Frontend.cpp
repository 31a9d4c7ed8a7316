#include "app/desktop/Frontend.h"

#include <imgui.h>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/FrameTimeOverlay.h"
#include "app/desktop/StartupClock.h"
#include "app/desktop/render/LabelPainter.h"
#include "app/desktop/ui/CanvasPainter.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/view/ViewSystem.h"
#include "platform/services/web/DownloadedPictures.h"

bool Frontend::Open(WindowUse use, std::string& error, StartupClock* clock) {
    const auto mark = [clock](std::string_view step) {
        if (clock != nullptr) {
            clock->Mark(step);
        }
    };
    window = DesktopWindow::Open("Doorbell Dash", kPhoneWindowSize, use, error);
    if (!window) {
        return false;
    }
    mark("window");
    imgui = ImGuiLayer::Create(window->window(), window->context());
    mark("ImGui");
    if (imgui) {
        fonts = UiFonts::Load(ImGui::GetIO());
    }
    mark("fonts");
    renderer = desktop::SceneRenderer::Create();
    mark("renderer");
    if (!imgui || !fonts || !renderer) {
        error = "the window's renderer did not start (see the log)";
        return false;
    }
    return true;
}

void Frontend::Draw(engine::Engine& engine, const FrameTimeOverlay* overlay,
                    const desktop::AdOverlay* ads) {
    const WindowSize size = window->drawableSize();
    const std::optional<desktop::FrameScene> scene =
        renderer->Draw(engine, size.width, size.height);
    imgui->BeginFrame(size, window->pixelScale());
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    if (scene) {
        desktop::PaintLabels(scene->labels, scene->view, size, *ImGui::GetFont(), background);
    }
    if (!sprites) {
        sprites = std::make_unique<desktop::SpriteTextures>(
            engine.resources(),
            engine.System<engine::OutsideServices>().Find<engine::services::DownloadedPictures>());
    }
    sprites->ForgetWithdrawn();
    PaintCanvases(engine, background, *fonts, sprites.get());
    if (ads != nullptr) {
        ads->Paint(*ImGui::GetForegroundDrawList(), engine.System<engine::ViewSystem>().screen(),
                   *fonts, sprites.get());
    }
    if (overlay != nullptr) {
        overlay->Paint(*ImGui::GetForegroundDrawList());
    }
    imgui->EndFrame();
}

/*
 * Starts the window's parts in the order they depend on each other, and composes each frame from
 * them. The 3D scene goes straight to GL, while labels, canvases, ads and the frame-time box are
 * collected in ImGui's draw lists and rendered over it at EndFrame. Draw relies on an Open that
 * returned true.
 */
#include "app/desktop/Frontend.h"

#include <imgui.h>

#include <future>
#include <utility>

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
    // The font atlas takes a while to rasterise and needs neither the window nor ImGui.
    std::future<std::pair<std::unique_ptr<ImFontAtlas>, std::optional<UiFonts>>> building =
        std::async(std::launch::async, [] {
            auto atlas = std::make_unique<ImFontAtlas>();
            std::optional<UiFonts> faces = UiFonts::Load(*atlas);
            return std::pair(std::move(atlas), std::move(faces));
        });
    window = DesktopWindow::Open("Doorbell Dash", kPhoneWindowSize, use, error);
    mark("window");
    // Collected before the window is checked, so the worker is finished on the failure path too.
    auto [atlas, faces] = building.get();
    mark("fonts");
    if (!window) {
        return false;
    }
    fontAtlas = std::move(atlas);
    fonts = std::move(faces);
    // The layer gets a bare pointer; fontAtlas keeps ownership and has to outlive it.
    imgui = ImGuiLayer::Create(window->window(), window->context(), fontAtlas.get());
    mark("ImGui");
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
    // Must come before the draw lists are used, as a new ImGui frame empties them.
    imgui->BeginFrame(size, window->pixelScale());
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    // Without a scene only the labels are left out; the canvases and ads are still painted.
    if (scene) {
        desktop::PaintLabels(scene->labels, scene->view, size, *ImGui::GetFont(), background);
    }
    // Kept for all later frames, so it stays tied to the resources of the engine passed in first.
    if (!sprites) {
        sprites = std::make_unique<desktop::SpriteTextures>(
            engine.resources(),
            engine.System<engine::OutsideServices>().Find<engine::services::DownloadedPictures>());
    }
    sprites->ForgetWithdrawn();
    PaintCanvases(engine, background, *fonts, sprites.get());
    // The foreground list lies above the background one, which puts ads over every canvas. The
    // frame-time box is added to the same list afterwards and so covers the ads.
    if (ads != nullptr) {
        ads->Paint(*ImGui::GetForegroundDrawList(), engine.System<engine::ViewSystem>().screen(),
                   *fonts, sprites.get());
    }
    if (overlay != nullptr) {
        overlay->Paint(*ImGui::GetForegroundDrawList());
    }
    imgui->EndFrame();
}

/*
 * Ties one Dear ImGui context to SDL for input and to OpenGL for drawing. Events are fed in first,
 * then BeginFrame opens the frame, callers fill draw lists, and EndFrame renders them into the
 * current framebuffer.
 */
#include "app/desktop/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>

#include "platform/engine/log/Log.h"

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Window* window, SDL_GLContext context,
                                               ImFontAtlas* fonts) {
    IMGUI_CHECKVERSION();
    // From here the layer owns the context, so the early return below cleans up through the
    // destructor.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(ImGui::CreateContext(fonts)));
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from writing its settings file to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    layer->sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(window, context);
    layer->glStarted_ = layer->sdlStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->glStarted_) {
        engine::Log::Error("Dear ImGui could not start on this window");
        return nullptr;
    }
    return layer;
}

// The backends keep their data in the context, so it is destroyed last. The flags skip a backend
// that never started.
ImGuiLayer::~ImGuiLayer() {
    if (glStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (sdlStarted_) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame(WindowSize drawable, float pixelScale) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Overrides the window units the SDL backend has just set, so interface coordinates equal
    // drawable pixels and the framebuffer scale is 1.
    io.DisplaySize =
        ImVec2(static_cast<float>(drawable.width), static_cast<float>(drawable.height));
    io.DisplayFramebufferScale = ImVec2(1.0F, 1.0F);
    // ImGui marks an absent mouse with -FLT_MAX, which must not be scaled. At a scale of 2, a
    // pointer at (100, 50) becomes (200, 100).
    if (io.MousePos.x > -FLT_MAX) {
        io.MousePos = ImVec2(io.MousePos.x * pixelScale, io.MousePos.y * pixelScale);
    }
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

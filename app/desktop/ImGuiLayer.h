#pragma once

// Dear ImGui on the window: its context, the SDL and OpenGL 3 backends, and the frame around
// the UI drawing. ImGui works in drawable pixels here (framebuffer scale 1), the same pixels as
// the engine's screen, so canvases line up on high-density displays too.

#include <SDL.h>

#include <memory>

#include "app/desktop/WindowSize.h"

struct ImFontAtlas;
struct ImGuiContext;

class ImGuiLayer {
public:
    // Null (logged) when a backend does not start. A font atlas, when given, is the context's
    // and must outlive the layer.
    static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, SDL_GLContext context,
                                              ImFontAtlas* fonts = nullptr);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void ProcessEvent(const SDL_Event& event);
    void BeginFrame(WindowSize drawable, float pixelScale);
    void EndFrame();

private:
    explicit ImGuiLayer(ImGuiContext* context) : context_(context) {}

    ImGuiContext* context_;
    bool sdlStarted_ = false;
    bool glStarted_ = false;
};

#pragma once

// The game's SDL window with its OpenGL 3.3 core context, current on this thread while the
// window lives. Sizes in drawable pixels are what GL draws into; on a high-density display
// they are larger than the window's own size.

#include <SDL.h>

#include <memory>
#include <string>

#include "app/desktop/WindowSize.h"

// What the window is for. A player needs a display to see it; a screenshot is taken at exactly
// the wanted size and may be drawn where nothing is shown (SDL's offscreen driver).
enum class WindowUse { Play, Screenshot };

class DesktopWindow {
public:
    // Null, with the reason in `error`, when SDL has no video, a window to play in would not be
    // seen, or no GL 3.3 context can be made. `size` is the wanted size, fitted to the display
    // for play.
    static std::unique_ptr<DesktopWindow> Open(const char* title, WindowSize size, WindowUse use,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    WindowSize drawableSize() const;
    // Drawable pixels per window unit, across.
    float pixelScale() const;

    // Adaptive vsync where the driver has it, then plain vsync; false when neither is there.
    bool EnableVsync();
    void DisableVsync();
    void ToggleFullscreen();
    void Present();

private:
    DesktopWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

    SDL_Window* window_;
    SDL_GLContext context_;
};

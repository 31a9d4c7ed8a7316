/*
 * Brings up SDL, a window and its GL context in that order, and takes them down in reverse. Open
 * either returns an object owning all three or undoes what it had started and returns null, so the
 * other methods can use both handles without testing them. Drawing goes to the back buffer until
 * Present swaps it.
 */
#include "app/desktop/DesktopWindow.h"

#include <epoxy/gl.h>

#include <string_view>

#include "platform/engine/log/Log.h"

namespace {

// Measures the first display only; 0 by 0 stands for a size SDL could not tell.
WindowSize UsableArea() {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        return {0, 0};
    }
    return {area.w, area.h};
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const char* title, WindowSize size,
                                                   WindowUse use, std::string& error) {
    // The runner handles SIGINT itself, for an orderly shutdown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drawing offscreen, where a player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Can be asked only after SDL_Init, as there is no current driver before it. A screenshot run
    // accepts the offscreen driver.
    if (use == WindowUse::Play && driver != nullptr && std::string_view(driver) == "offscreen") {
        error = "there is no display to show a window on";
        SDL_Quit();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const WindowSize fitted =
        use == WindowUse::Screenshot ? size : FitWindowSize(size, UsableArea());
    SDL_Window* window = SDL_CreateWindow(
        title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fitted.width, fitted.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("SDL could not open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // The message is copied before the clean-up, whose own SDL calls could replace or clear
        // it.
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    engine::Log::Info(std::string("OpenGL ") +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context));
}

// The context belongs to the window and the window to SDL's video, so this order must stay.
DesktopWindow::~DesktopWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

WindowSize DesktopWindow::drawableSize() const {
    WindowSize size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

float DesktopWindow::pixelScale() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // A window 800 units wide with 1600 drawable pixels gives 2.0. A width of zero gives 1.0
    // instead of a division by zero.
    return width > 0 ? static_cast<float>(drawableSize().width) / static_cast<float>(width) : 1.0F;
}

bool DesktopWindow::EnableVsync() {
    // An interval of -1 asks for adaptive vsync; 1 is tried only when that is refused.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void DesktopWindow::DisableVsync() {
    SDL_GL_SetSwapInterval(0);
}

void DesktopWindow::ToggleFullscreen() {
    // The state is read from SDL instead of being remembered, so a failed switch cannot leave a
    // stale flag behind.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Log::Warning(std::string("Fullscreen could not be toggled: ") + SDL_GetError());
    }
}

void DesktopWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

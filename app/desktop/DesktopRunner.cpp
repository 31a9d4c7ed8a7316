/*
 * Builds the game session and its audio on a worker while the window opens on the calling thread,
 * then runs one loop until a signal, a quit event, the session itself or the frame limit ends it.
 * A frame takes in events, fits the screen to the window, steps the session by the clock's time,
 * then draws and presents. A screenshot run leaves out the last two until the loop is over. The
 * session's own exit code, when it has one, wins over the loop's.
 */
#include "app/desktop/DesktopRunner.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameLog.h"
#include "app/GameSession.h"
#include "app/desktop/AdLayout.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/FrameTimeOverlay.h"
#include "app/desktop/Frontend.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/StartupClock.h"
#include "app/desktop/audio/OpenAlAudioBackend.h"
#include "app/desktop/input/DesktopInput.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/view/ViewSystem.h"

namespace {

// The only state the signal handler touches. The loop tests it before each frame, so a signal lets
// the current frame finish and the session shut down in order.
std::atomic<bool> stopRequested{false};

// What starts on a worker while the window opens: neither needs the window.
struct StartedBesideWindow {
    // Null when the session could not start; the audio is then not opened at all.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<engine::AudioBackend> audio;
};

extern "C" void StopOnSignal(int /*signal*/) {
    stopRequested = true;
}

class DesktopLoop {
public:
    // A frame limit also fixes the step to options.frameSeconds, so every step has the same length
    // however long the frames really take. Such a run, like an autoplay one, also gets
    // FocusPause::No.
    DesktopLoop(const GameOptions& options, GameSession& session, Frontend& frontend,
                StartupClock& startup)
        : options_(options),
          session_(session),
          frontend_(frontend),
          startup_(startup),
          ads_(session.ads()),
          input_(session.engine(),
                 options.frames || options.autoplay ? FocusPause::No : FocusPause::Yes),
          clock_(options.frames ? std::optional<double>(options.frameSeconds) : std::nullopt) {}

    int Run() {
        const bool screenshot = !options_.screenshotFile.empty();
        // A screenshot run steps as fast as it can and draws only the frame it keeps.
        const bool vsync = !screenshot && frontend_.window->EnableVsync();
        if (screenshot) {
            frontend_.window->DisableVsync();
        } else if (!vsync) {
            engine::Log::Info("No vsync here: frames are capped at 60 per second");
        }
        int exitCode = 0;
        // Tested before each frame: a limit of 3 runs frames with frames_ at 0, 1 and 2, and a
        // limit of 0 steps nothing.
        while (!stopRequested && !quit_ && !session_.finishedWith() &&
               (!options_.frames || frames_ < *options_.frames)) {
            PumpEvents();
            input_.EndFrame();
            // Comes before the step, so that the step already works with a changed window size.
            UpdateScreen();
            const double step = clock_.NextStep();
            // NextStep has just set this value, so the order matters. It is the real time even
            // when the step is fixed, so the overlay shows true speed.
            overlay_.Add(clock_.measuredSeconds());
            session_.Step(step);
            ++frames_;
            MarkFirst("first step");
            ShowAnalytics();
            if (screenshot) {
                continue;
            }
            Draw();
            MarkFirst("first draw");
            Present();
            // With vsync the swap itself paces the loop; sleeping as well would only add delay.
            if (!vsync) {
                clock_.WaitForFrameSlot();
            }
        }
        // A run stopped before its limit saves no picture. Precondition: a screenshot run has its
        // frame limit set.
        if (screenshot && frames_ == *options_.frames) {
            Draw();
            const WindowSize size = frontend_.window->drawableSize();
            // Saved between Draw and Present, because a swap leaves the back buffer's contents
            // undefined.
            exitCode = SaveFramebufferPng(options_.screenshotFile, size.width, size.height) ? 0 : 1;
            Present();
        }
        session_.Shutdown(frames_);
        return session_.finishedWith().value_or(exitCode);
    }

private:
    void PumpEvents() {
        SDL_Event event;
        // Each event passes down a chain: ImGui sees it first, then the runner's own keys, the ads
        // and last the game. A continue ends the chain, so the later ones never see that event.
        while (SDL_PollEvent(&event) != 0) {
            frontend_.imgui->ProcessEvent(event);
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                // Only sets the flag: the event still goes on down the chain, and the frame in
                // progress is completed.
                quit_ = true;
            }
            // Without the repeat test, holding F3 or F11 down would toggle again with every
            // repeated key event.
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                if (event.key.keysym.scancode == SDL_SCANCODE_F3) {
                    overlay_.Toggle();
                    continue;
                }
                if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                    frontend_.window->ToggleFullscreen();
                    continue;
                }
            }
            // Placed after the runner's keys, so F3 and F11 work even while an ad takes the input.
            if (ads_.Handle(event, Screen(), frontend_.window->pixelScale())) {
                continue;
            }
            input_.Handle(event);
        }
    }

    const engine::Screen& Screen() {
        return session_.engine().System<engine::ViewSystem>().screen();
    }

    // The engine lays out its canvases and cameras for the drawable's pixels.
    void UpdateScreen() {
        const WindowSize size = frontend_.window->drawableSize();
        // A size of zero keeps the last layout instead of laying out for nothing. Since
        // screenSize_ starts at 0 by 0, the first usable size always counts as a change.
        if (size == screenSize_ || size.width < 1 || size.height < 1) {
            return;
        }
        screenSize_ = size;
        session_.engine().System<engine::ViewSystem>().screen().SetResolution(size.width,
                                                                              size.height);
        // Must follow SetResolution, as the width is worked out from the screen that call has just
        // updated.
        session_.ads().SetSafeAreaWidthDp(desktop::SafeAreaWidthDp(Screen()));
    }

    // The status is fetched anew each frame, but only while the overlay is shown to display it.
    void ShowAnalytics() {
        if (!overlay_.shown()) {
            return;
        }
        const auto* analytics = session_.engine()
                                    .System<engine::OutsideServices>()
                                    .Find<BrimoSDKSlim::ServiceAnalyticsClients>();
        overlay_.SetAnalytics(analytics != nullptr ? std::optional(analytics->Status())
                                                   : std::nullopt);
    }

    void Draw() {
        frontend_.Draw(session_.engine(), overlay_.shown() ? &overlay_ : nullptr, &ads_);
    }

    void Present() {
        frontend_.window->Present();
        // Marks how long a start takes until the player sees the first scene.
        const int scene = session_.engine().scenes().activeIndex();
        // Frames presented while the scene index is negative do not count, and presentedScene_
        // makes this happen once per run.
        if (!presentedScene_ && scene >= 0) {
            presentedScene_ = true;
            engine::Log::Info("First frame of scene " + std::to_string(scene) + " presented");
            startup_.Mark("present");
            startup_.Finish();
        }
    }

    // Relies on being called after frames_ is raised, when 1 means the first frame. A screenshot
    // run never reaches the "first draw" mark.
    void MarkFirst(std::string_view step) {
        if (frames_ == 1) {
            startup_.Mark(step);
        }
    }

    const GameOptions& options_;
    GameSession& session_;
    Frontend& frontend_;
    StartupClock& startup_;
    desktop::AdOverlay ads_;
    DesktopInput input_;
    FrameClock clock_;
    FrameTimeOverlay overlay_;
    WindowSize screenSize_{0, 0};
    std::int64_t frames_ = 0;
    bool quit_ = false;
    bool presentedScene_ = false;
};

}  // namespace

int RunDesktop(const GameOptions& options) {
    StartupClock startup;
    if (!StartGameLog(options)) {
        return 1;
    }
    engine::services::SystemBrowserOpener urlOpener;
    // The lambda holds options and urlOpener by reference; both outlive the worker, which is
    // waited for below before any return.
    std::future<StartedBesideWindow> starting = std::async(std::launch::async, [&] {
        StartedBesideWindow started{GameSession::Start(options, urlOpener), nullptr};
        if (started.session) {
            started.audio = OpenOpenAlBackend();
        }
        return started;
    });
    Frontend frontend;
    std::string error;
    const WindowUse use = options.screenshotFile.empty() ? WindowUse::Play : WindowUse::Screenshot;
    const bool opened = frontend.Open(use, error, &startup);
    // Waits for the worker even when the window failed, so both results are known here. If both
    // failed, the session's code 2 is returned rather than 1. The session is declared after the
    // frontend and so is destroyed first, while the GL context still exists.
    auto [session, audio] = starting.get();
    startup.Mark("waiting for the session");
    if (!session) {
        return 2;
    }
    // Built on the worker, the engine runs here from now on.
    session->engine().RunOnThisThread();
    if (!opened) {
        std::cerr
            << "game: " << error
            << "\ngame: no window can be opened here; run with --headless to play without one\n";
        // The session is already running, so it is shut down properly, with zero frames played.
        session->Shutdown(0);
        return 1;
    }
    if (audio) {
        session->engine().System<engine::AudioSystem>().SetBackend(std::move(audio));
    }

    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    return DesktopLoop(options, *session, frontend, startup).Run();
}

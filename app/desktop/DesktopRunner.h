#pragma once

// Runs the game in a window: the same session as the headless runner, stepped by the real
// frame time (or the fixed one with --frames), drawn with OpenGL and played with mouse,
// keyboard and touch. F3 shows the frame time, F11 toggles fullscreen.

#include "app/CommandLine.h"

// The process exit code: 0 when the run ended normally, 1 when no window could be opened (the
// reason and --headless are suggested on stderr), 2 when the session could not start.
int RunDesktop(const GameOptions& options);

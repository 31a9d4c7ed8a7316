#pragma once

// Runs the game with no window: the same engine and scenes, a fixed frame time, and either a
// set number of frames as fast as possible or real-time pacing until interrupted.

#include "app/CommandLine.h"

// The process exit code: 0 when the run ended normally.
int RunHeadless(const GameOptions& options);

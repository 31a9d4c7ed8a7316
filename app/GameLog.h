#pragma once

// Where the game's log goes, as the command line asks.

#include "app/CommandLine.h"

// Opens the log file and turns debug lines on when asked; false (already logged) when the
// file cannot be opened.
bool StartGameLog(const GameOptions& options);

#pragma once

// The state of the red-light, glass-bridge and candy levels.
enum class GameState : int { Init = 0, Play = 1, Completed = 2, Failed = 3, Paused = 4 };

#pragma once

// What a level character is doing.
enum class AiCharacterState : int { None = 0, Move = 1, Idle = 2, Stop = 3, Jump = 4, Death = 5 };

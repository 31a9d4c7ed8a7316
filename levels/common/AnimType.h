#pragma once

// An animation request to a level character; each character acts on the values it knows.
enum class AnimType : int {
    None = 0,
    Walk = 1,
    Idle = 2,
    AngryIdle = 3,
    Death = 4,
    Jump = 5,
    Stop = 6
};

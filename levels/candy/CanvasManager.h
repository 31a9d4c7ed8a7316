#pragma once

// The candy level's screens: the start screen until the tap, and the end screens a second after
// the level ends.

#include "levels/common/LevelScreens.h"

namespace Candy_ {

class CanvasManager : public LevelScreens<CanvasManager> {
public:
    static void Operations(engine::OperationTable& table);

    void PlayGame();
};

}  // namespace Candy_

#pragma once

// The glass level's screens: the start screen until the tap, the jump controls in play, and the
// end screens a second after the level ends.

#include "levels/common/LevelScreens.h"

namespace TG {

class CanvasManager : public LevelScreens<CanvasManager> {
public:
    engine::Ref<engine::GameObject> gameplayScreen;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void PlayState();
};

}  // namespace TG

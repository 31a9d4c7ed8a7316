#pragma once

// Picks the candy model for this play: the models take turns in list order, and the stored
// "CandyModeHandler" says whose turn it is.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class Candy;

namespace Candy_ {

class LevelManager : public engine::Behaviour {
public:
    std::vector<std::string> candyName;
    engine::Ref<Candy> candy;
    engine::Ref<engine::GameObject> confetti;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void OnLevelStart();
    void SelectMode(int ModelIndex);
};

}  // namespace Candy_

#pragma once

// The race's runners: spawned at random free places with random speeds, each sent to its own
// end position; the list holds those still in play, in spawn order.

#include <vector>

#include "levels/common/AnimType.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

class MoveAi;

class AiHolder : public engine::Behaviour {
public:
    std::vector<engine::Ref<MoveAi>> aiCharacters;
    std::vector<engine::Vector3> aiCharactersPlacements;
    std::vector<engine::Ref<MoveAi>> templateAi;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void ChangeAiCharactersState(AnimType animType);
    void RemoveCharacterFromList(engine::GameObject& character);
    void GetPlacementsInList();
    void CreatePlacePoint();

private:
    void SpawnRunners();
    bool HasTemplates() const;

    bool spawned_ = false;
};

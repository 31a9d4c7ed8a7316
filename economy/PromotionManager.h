#pragma once

// The menu's promotion rotation: each time its scene starts, the turn moves on and the popup
// set for that turn shows, the cycle starting again after its last entry.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

struct PromotionReff {
    std::string name;
    std::int32_t turn = 0;
    engine::Ref<engine::GameObject> popUp;

    void Fields(engine::FieldVisitor& v);
};

class PromotionManager : public engine::Behaviour {
public:
    std::vector<PromotionReff> promotionReff;
    std::int32_t turnNumber = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void CheckPopUp();
};

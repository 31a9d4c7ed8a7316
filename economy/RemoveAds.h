#pragma once

// The remove-ads offer: ads-free periods bought with diamonds, each purchase making the next one
// dearer. The purchase is kept in the save (see AdsFreePeriod.h).

#include <cstdint>
#include <vector>

#include "economy/AdsFreePeriod.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

struct ReffData {
    engine::Ref<engine::Text> textDays;
    engine::Ref<engine::Text> textCost;
    std::int32_t days = 0;
    std::int32_t cost = 0;

    void Fields(engine::FieldVisitor& v);
};

class RemoveAds : public engine::Behaviour {
public:
    std::vector<ReffData> reffData;
    std::int32_t removeAdCounter = 1;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void Init();
    void RemoveAD(int index);
};

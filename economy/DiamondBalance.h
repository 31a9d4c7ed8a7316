#pragma once

// A balance display: counts up or down to each new balance over 50 frames, and shows the stored
// one a moment after it is enabled.

#include <cstdint>
#include <string>

#include "gamekit/ComponentEvent.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A whole number with "," between groups of three digits, and nothing at all for 0.
std::string FormatDiamonds(std::int32_t value);

class DiamondBalance : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtDiamondBalance;
    engine::Ref<engine::Image> imgDiamond;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void InitDiamond();
    void OnDiamondUpdated(std::int32_t diamondBalance);
    engine::Routine SetDiamondBalance(std::int32_t diamondBalance);

private:
    std::int32_t ShownValue() const;

    ComponentEvent<std::int32_t>::ListenerId listener_ = 0;
};

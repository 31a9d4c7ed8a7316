#pragma once

// The rate-us popup: a tap on a star colours it and the stars under it and sends the player to
// the game's store page half a second later; the rating itself goes nowhere. The player counts
// as having rated from the first tap on.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Image.h"

class RatePopUp : public engine::Behaviour {
public:
    // From one star upward; each star's object carries its button too.
    std::vector<engine::Ref<engine::Image>> starImage;
    engine::Color starColor = engine::Color::white();

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void InitPopUp();
    void RateUs(int ratingValue);
    void OpenPlayStore();
    void ClosePopUp();
};

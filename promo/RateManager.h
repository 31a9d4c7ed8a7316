#pragma once

// When the rate-us popup comes up by itself: on the main menu from its third start on, and in
// a level whose number is a multiple of 3, until the player has rated once, and only while the
// game knows its own store link ("RateURL"). The menu's rate button opens the popup on demand
// and stays disabled until that link is known.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Button.h"

class RateManager : public engine::Behaviour {
public:
    bool isMainMenu = false;
    bool isPopoUpShowed = false;
    engine::Ref<engine::GameObject> ratePopUp;
    engine::Ref<engine::Button> rateButtom;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void ShowRatePopUp();
    void RatePopUpButton();
    bool CanEnable() const;
    static bool IsRateLinkAvailable();

private:
    engine::Routine CheckForRateLink();
    void Show();
};

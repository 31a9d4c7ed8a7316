/*
 * Decides on start and on demand whether to activate the rate popup, from counters and flags kept
 * in Prefs. Start runs the automatic check, and on the main menu it also counts the visit and
 * polls until the store link lets the button work. The button path skips the counters and asks
 * only for the link.
 */
#include "promo/RateManager.h"

#include "gamekit/Prefs.h"
#include "gamekit/RunningLevel.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace {

constexpr int kMenuStartsBeforeOffer = 2;
constexpr int kLevelsPerOffer = 3;
constexpr double kRateLinkCheckSeconds = 0.5;

}  // namespace

void RateManager::Operations(engine::OperationTable& table) {
    table.Add("ShowRatePopUp", &RateManager::ShowRatePopUp);
    table.Add("RatePopUpButton", &RateManager::RatePopUpButton);
}

void RateManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("isMainMenu", isMainMenu);
    v.Field("isPopoUpShowed", isPopoUpShowed);
    v.Field("ratePopUp", ratePopUp);
    v.Field("rateButtom", rateButtom);
}

void RateManager::Start() {
    ShowRatePopUp();
    if (isMainMenu) {
        StartRoutine(CheckForRateLink());
        // Counted after the check above, so CanEnable sees earlier visits only: 0, 1, then 2,
        // which passes on the third.
        Prefs::Write(PrefKeys::GameStartCount, Prefs::Read(PrefKeys::GameStartCount) + 1);
    }
}

void RateManager::ShowRatePopUp() {
    if (CanEnable() && IsRateLinkAvailable()) {
        Show();
    }
}

void RateManager::RatePopUpButton() {
    if (IsRateLinkAvailable()) {
        Show();
    }
}

bool RateManager::CanEnable() const {
    const bool rated = Prefs::Read(PrefKeys::IsRated) != 0;
    if (isMainMenu) {
        return Prefs::Read(PrefKeys::GameStartCount) >= kMenuStartsBeforeOffer && !rated;
    }
    const RunningLevel* level = RunningLevel::Find();
    if (level == nullptr) {
        return false;
    }
    // Level 6 gives 0 and is offered, level 7 gives 1 and is not.
    const int remainder = level->levelNumber() % kLevelsPerOffer;
    engine::Log::Info("currentLevel " + std::to_string(remainder));
    return remainder == 0 && !rated;
}

bool RateManager::IsRateLinkAvailable() {
    return !Prefs::Read(PrefKeys::RateURL).empty();
}

engine::Routine RateManager::CheckForRateLink() {
    engine::Button* button = rateButtom.get();
    if (button == nullptr) {
        co_return;
    }
    button->interactable = false;
    while (!button->interactable) {
        co_await engine::WaitForSeconds(kRateLinkCheckSeconds);
        // Looked up again after each wait, since the button may have gone meanwhile; the routine
        // ends when it has or when the link is known.
        button = rateButtom.get();
        if (button == nullptr) {
            co_return;
        }
        button->interactable = IsRateLinkAvailable();
    }
}

void RateManager::Show() {
    if (engine::GameObject* popup = ratePopUp.get()) {
        popup->SetActive(true);
    }
}

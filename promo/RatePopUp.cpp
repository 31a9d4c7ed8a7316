/*
 * Turns a tap on a star into coloured stars, a stored rated flag and a delayed jump to the store.
 * OnEnable makes the star buttons usable again when the popup appears; RateUs disables the tapped
 * range and schedules OpenPlayStore, which closes the popup and asks ZORV_Ads to open the link.
 */
#include "promo/RatePopUp.h"

#include <algorithm>

#include "gamekit/Prefs.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Button.h"
#include "promo/ZORV_Ads.h"

namespace {

constexpr double kStoreDelaySeconds = 0.5;

engine::Button* ButtonOf(const engine::Ref<engine::Image>& star) {
    engine::Image* image = star.get();
    return image != nullptr ? image->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void RatePopUp::Operations(engine::OperationTable& table) {
    table.Add("RateUs", &RatePopUp::RateUs);
    table.Add("OpenPlayStore", &RatePopUp::OpenPlayStore);
    table.Add("ClosePopUp", &RatePopUp::ClosePopUp);
}

void RatePopUp::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("starImage", starImage);
    v.Field("starColor", starColor);
}

void RatePopUp::OnEnable() {
    engine::Log::Info("OnEnable");
    InitPopUp();
}

void RatePopUp::InitPopUp() {
    for (const engine::Ref<engine::Image>& star : starImage) {
        if (engine::Button* button = ButtonOf(star)) {
            button->interactable = true;
        }
    }
}

void RatePopUp::RateUs(int ratingValue) {
    // With five stars a value of 3 covers indices 0 to 2, while 9 is cut to 5 and -1 to 0, so the
    // loop stays inside starImage.
    const auto rated =
        static_cast<std::size_t>(std::clamp(ratingValue, 0, static_cast<int>(starImage.size())));
    for (std::size_t i = 0; i < rated; ++i) {
        if (engine::Image* star = starImage[i].get()) {
            star->color = starColor;
        }
        if (engine::Button* button = ButtonOf(starImage[i])) {
            button->interactable = false;
        }
    }
    // The name matches the entry in Operations; the delay leaves the coloured stars visible before
    // the popup closes.
    Invoke("OpenPlayStore", kStoreDelaySeconds);
    Prefs::Write(PrefKeys::IsRated, 1);
}

void RatePopUp::OpenPlayStore() {
    gameObject().SetActive(false);
    if (ZORV_Ads* ads = ZORV_Ads::FindInstance()) {
        ads->OpenByFunction();
    }
}

void RatePopUp::ClosePopUp() {
    gameObject().SetActive(false);
}

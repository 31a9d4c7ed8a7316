/*
 * Runs the reward screen as a chain of delayed calls by name: a claim pays at once or asks for a
 * rewarded video first, the payment starts the coins, and the fade and the next scene follow.
 * hasVideo picks the path, sliderValue carries the needle's zone from Claim to CollectReward, and
 * rewardValue is the amount shown, multiplied and paid. Claim has to come before CollectReward,
 * because the zone is fixed there.
 */
#include "economy/TradeComplete.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "economy/Collector.h"
#include "economy/RemoveAdsManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"
#include "shell/screens/FadeSystem.h"
#include "shell/screens/LevelCompleted.h"

namespace {

constexpr float kSkipSeconds = 2.0F;
constexpr float kVideoDelay = 1.0F;
constexpr float kRewardDelay = 1.0F;
constexpr float kCoinsToFade = 2.0F;
constexpr float kFadeToScene = 1.0F;

// Switches off the whole object and not just the component; null is accepted, so a scene may leave
// an element out.
void Hide(engine::Component* element) {
    if (element != nullptr) {
        element->gameObject().SetActive(false);
    }
}

}  // namespace

void TradeComplete::Operations(engine::OperationTable& table) {
    // The delayed calls below find their methods by these names, so a renamed entry must be
    // changed in its Invoke as well.
    table.Add("Claim", &TradeComplete::Claim);
    table.Add("ShowRewardedVideo", &TradeComplete::ShowRewardedVideo);
    table.Add("CollectReward", &TradeComplete::CollectReward);
    table.Add("SkipReward", &TradeComplete::SkipReward);
    table.Add("SimpleCollect", &TradeComplete::SimpleCollect);
    table.Add("GetReward", &TradeComplete::GetReward);
    table.Add("LevelComplete", &TradeComplete::LevelComplete);
    table.Add("SwitchScene", &TradeComplete::SwitchScene);
    table.Add("AdFree", &TradeComplete::AdFree);
}

void TradeComplete::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("confetti", confetti);
    v.Field("coin", coin);
    v.Field("txtReward", txtReward);
    v.Field("imgRewardIcon", imgRewardIcon);
    v.Field("claim", claim);
    v.Field("adFree", adFree);
    v.Field("txtAD", txtAD);
    v.Field("txtNoThanks", txtNoThanks);
    v.Field("noThanks", noThanks);
    v.Field("slider", slider);
    v.Field("rewardValue", rewardValue);
    v.Field("sliderValue", sliderValue);
    v.Field("rewardMultiplier", rewardMultiplier);
    v.Field("switchOnActive", switchOnActive);
    v.Field("hasVideo", hasVideo);
}

float TradeComplete::NeedleAt(double seconds) {
    // The absolute sine of twice the time rises and falls once in pi/2, about 1.57 s. At 0.3 s it
    // gives sin(0.6) * 5, about 2.82; the peak of 5 comes at about 0.79 s.
    return static_cast<float>(std::abs(std::sin(2.0 * seconds) * 5.0));
}

int TradeComplete::ZoneOf(float needle) {
    constexpr int kLastZone = 4;
    // Truncation makes each zone one unit wide: 2.82 is zone 2, which the default multipliers pay
    // at 5. A needle at exactly 5.0 would give 5, so the clamp brings it back to 4.
    return std::clamp(static_cast<int>(needle), 0, kLastZone);
}

std::int32_t TradeComplete::MultiplierOf(int zone) const {
    // The zone and the multiplier list are both fields a scene can set, so the index is checked at
    // both ends. The negative test comes first because the cast would turn -1 into a huge index.
    if (zone < 0 || static_cast<std::size_t>(zone) >= rewardMultiplier.size()) {
        engine::Log::Error("TradeComplete on " + gameObject().name() + ": no multiplier for zone " +
                           std::to_string(zone));
        return 1;
    }
    return rewardMultiplier[static_cast<std::size_t>(zone)];
}

void TradeComplete::Start() {
    // In this mode the screen is only a two-second pause before the level ends: no reward is shown
    // and no listener is added.
    if (switchOnActive) {
        Invoke("LevelComplete", kSkipSeconds);
        return;
    }
    // The celebration comes with the screen.
    if (engine::GameObject* celebration = confetti.get()) {
        celebration->SetActive(true);
    }
    if (AdsManager* ads = AdsManager::FindInstance()) {
        if (engine::Button* offer = adFree.get()) {
            offer->gameObject().SetActive(ads->isAdsFree() != 1);
        }
        // Replaces the scene's value, which stands only when there is no ads manager. The layout
        // choice below depends on it, so this has to come first.
        hasVideo = ads->HasRewardedVideo();
    }
    // The event is shared by the whole class, so the id is kept for OnDestroy to take out just
    // this screen's listener.
    deductListener_ =
        Collector::OnCoinDeduct.Add(*this, [this](std::int32_t value) { OnDedect(value); });
    if (!hasVideo) {
        SetScreenOnNOReward();
    }
    ShowReward();
}

void TradeComplete::Update() {
    const engine::Button* button = claim.get();
    engine::Slider* needle = slider.get();
    // The needle swings only while the claim can be pressed. Claim disables the button, which also
    // stops the needle where it was picked.
    if (button != nullptr && button->interactable && needle != nullptr) {
        needle->SetValue(NeedleAt(time().time()));
    }
}

void TradeComplete::OnDestroy() {
    // If Start returned early the id is still 0; ids are handed out from 1, so nothing is removed.
    Collector::OnCoinDeduct.Remove(deductListener_);
}

void TradeComplete::Claim() {
    // Without a video no multiplier applies: rewardValue is paid as it stands, after the buttons
    // are disabled.
    if (!hasVideo) {
        SetInteractable(claim.get(), false);
        SetInteractable(adFree.get(), false);
        GetReward();
        return;
    }
    const engine::Slider* needle = slider.get();
    // The zone is stored before the wait and the video, so a later needle position cannot change
    // the multiplier. With no slider it is zone 0.
    sliderValue = ZoneOf(needle != nullptr ? needle->value() : 0.0F);
    Hide(noThanks.get());
    SetInteractable(claim.get(), false);
    SetInteractable(adFree.get(), false);
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->rewardObj = &gameObject();
    }
    Invoke("ShowRewardedVideo", kVideoDelay);
}

void TradeComplete::ShowRewardedVideo() {
    if (AdsManager* ads = AdsManager::FindInstance()) {
        ads->ShowRewardedVideo();
    }
}

void TradeComplete::CollectReward() {
    // The product replaces rewardValue, so the text and the payment both use it: 200 in zone 2
    // becomes 1000 with the default multipliers.
    rewardValue *= MultiplierOf(sliderValue);
    ShowReward();
    SetInteractable(noThanks.get(), false);
    SetInteractable(claim.get(), false);
    SetInteractable(adFree.get(), false);
    Invoke("GetReward", kRewardDelay);
}

// Brings back the claim button after a video that gave no reward. With hasVideo now false, the
// next Claim pays directly instead of asking for another video.
void TradeComplete::SkipReward() {
    SetScreenOnNOReward();
}

// Without a video the claim is the plain take, so the no-thanks choice goes with its label: a
// button left without its label would offer nothing.
void TradeComplete::SetScreenOnNOReward() {
    SetInteractable(claim.get(), true);
    hasVideo = false;
    if (engine::Text* ad = txtAD.get()) {
        ad->SetEnabled(false);
    }
    if (engine::Text* label = txtNoThanks.get()) {
        label->SetEnabled(false);
    }
    Hide(noThanks.get());
    HideBar();
}

void TradeComplete::SimpleCollect() {
    HideBar();
    SetInteractable(claim.get(), false);
    SetInteractable(adFree.get(), false);
    engine::Log::Info("SimpleCollect");
    GetReward();
}

void TradeComplete::GetReward() {
    engine::Image* icon = imgRewardIcon.get();
    engine::RectTransform* target = coin.get();
    Collector* collector = Collector::FindInstance();
    if (icon == nullptr || target == nullptr || collector == nullptr) {
        engine::Log::Error("TradeComplete on " + gameObject().name() +
                           ": needs imgRewardIcon, coin and a Collector to pay the reward");
    } else {
        collector->Collect(icon->gameObject(), icon->rectTransform(), target->transform(),
                           rewardValue, true);
    }
    // Scheduled on both paths: even when the reward could not be paid, the player moves on after
    // two seconds.
    Invoke("LevelComplete", kCoinsToFade);
}

void TradeComplete::OnDedect(std::int32_t value) {
    // The remainder is kept in rewardValue itself, so 1000 less 100 shows 900 and the next
    // deduction starts from there.
    rewardValue -= value;
    ShowReward();
}

void TradeComplete::LevelComplete() {
    // Without a FadeSystem only the fade is skipped; the wait and the scene change stay the same.
    if (FadeSystem* fade = FadeSystem::FindInstance()) {
        fade->FadeIn();
    }
    Invoke("SwitchScene", kFadeToScene);
}

// The won level also moves the player on, as the completed screen's Next does; otherwise the
// menu's Ready would bring the same level back.
void TradeComplete::SwitchScene() {
    LevelCompleted::AdvanceLevelNumber(engine());
    // Takes the following scene in build order. With 5 scenes, index 3 leads to 4, while index 4
    // gives 5, which is past the end, and leads to the main menu.
    const int next = engine().scenes().activeIndex() + 1;
    LoadingOverlay::LoadScene(next == engine().scenes().sceneCount() ? build_scenes::kMainMenu
                                                                     : next);
}

void TradeComplete::AdFree() {
    const RemoveAdsManager* offers = RemoveAdsManager::FindInstance();
    // A missing manager and an unassigned popup both end as null here, so one check covers them.
    engine::GameObject* popup = offers != nullptr ? offers->noAdsPopUp.get() : nullptr;
    if (popup == nullptr) {
        engine::Log::Error("TradeComplete: no remove-ads offer to open");
        return;
    }
    popup->SetActive(true);
}

// The whole multiplier bar is the needle's parent.
void TradeComplete::HideBar() {
    // A slider without a parent has no bar to hide and is left showing.
    if (engine::Slider* needle = slider.get(); needle != nullptr && needle->transform().parent()) {
        needle->transform().parent()->gameObject().SetActive(false);
    }
}

void TradeComplete::ShowReward() {
    if (engine::Text* text = txtReward.get()) {
        text->text = std::to_string(rewardValue);
    }
}

void TradeComplete::SetInteractable(engine::Button* button, bool interactable) const {
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

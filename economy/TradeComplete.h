#pragma once

// The reward screen after a won level: a diamond reward and a multiplier bar whose needle swings.
// Claimed through a rewarded video, the reward is multiplied by the needle's zone; taken plainly,
// it is not. Either way it flies into the balance as coins and the next level follows.

#include <cstdint>
#include <vector>

#include "gamekit/ComponentEvent.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class TradeComplete : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::RectTransform> coin;
    engine::Ref<engine::Text> txtReward;
    engine::Ref<engine::Image> imgRewardIcon;
    engine::Ref<engine::Button> claim;
    engine::Ref<engine::Button> adFree;
    engine::Ref<engine::Text> txtAD;
    engine::Ref<engine::Text> txtNoThanks;
    engine::Ref<engine::Button> noThanks;
    engine::Ref<engine::Slider> slider;
    std::int32_t rewardValue = 200;
    std::int32_t sliderValue = 0;
    // Per zone of the bar, left to right.
    std::vector<std::int32_t> rewardMultiplier{2, 3, 5, 3, 2};
    bool switchOnActive = false;
    bool hasVideo = false;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Claim();
    void ShowRewardedVideo();
    void CollectReward();
    void SkipReward();
    void SetScreenOnNOReward();
    void SimpleCollect();
    void GetReward();
    void OnDedect(std::int32_t value);
    void LevelComplete();
    void SwitchScene();
    void AdFree();

    // The needle at a moment of game time: 0 to 5 and back every quarter turn.
    static float NeedleAt(double seconds);
    // The multiplier zone of a needle value; the top of the bar (5) is the last zone.
    static int ZoneOf(float needle);
    // The multiplier of a zone, or 1 when the scene gives the bar fewer zones.
    std::int32_t MultiplierOf(int zone) const;

private:
    void ShowReward();
    void HideBar();
    void SetInteractable(engine::Button* button, bool interactable) const;

    ComponentEvent<std::int32_t>::ListenerId deductListener_ = 0;
};

/*
 * Keeps the bar's fill amount as the heat itself: UpdateProgress starts a routine that raises it,
 * and Update drains it once the hold is over. waitForEndDelay shuts out draining and ordinary
 * requests while a fill runs. It starts out true, so the first fill has to be one with ignoreDelay
 * set.
 */
#include "levels/ringbell/detection/LevelProgress.h"

#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

using engine::Mathf;

namespace {

// A nearly empty bar fades to half opacity at this rate.
constexpr float kLowFill = 0.1F;
constexpr float kLowAlpha = 0.5F;
constexpr float kFadeRate = 10.0F;

}  // namespace

void LevelProgress::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("policeBar", policeBar);
    v.Field("heatBar", heatBar);
    v.Field("progressBar", progressBar);
    v.Field("canvasGroup", canvasGroup);
}

void LevelProgress::Update() {
    engine::Image* bar = progressBar.get();
    if (bar == nullptr) {
        return;
    }
    // The fill is clamped to 1, so a fill past the top lands exactly on it. The call repeats on
    // each frame the bar stays full, and later draining does not undo it.
    if (bar->fillAmount() == 1.0F) {
        CallPolice();
    }
    if (waitForEndDelay) {
        return;
    }
    const float frame = time().deltaTime();
    delayBeforeHeatDecrease -= frame;
    if (delayBeforeHeatDecrease >= 0.0F) {
        return;
    }
    // A frame of 0.03 s takes 0.03 / 15 = 0.002 off the bar.
    bar->SetFillAmount(Mathf::Max(bar->fillAmount() - frame / kDrainSeconds, 0.0F));
    if (bar->fillAmount() <= kLowFill) {
        if (engine::CanvasGroup* group = canvasGroup.get()) {
            group->alpha = Mathf::Lerp(group->alpha, kLowAlpha, frame * kFadeRate);
        }
    }
}

void LevelProgress::CallPolice() {
    if (GameManager* gm = GameManager::GM.get(); gm != nullptr && gm->policeManager) {
        gm->policeManager->SetActive(true);
    }
    if (heatBar) {
        heatBar->SetActive(false);
    }
    if (policeBar) {
        policeBar->SetActive(true);
    }
}

void LevelProgress::UpdateProgress(float progressBarValue, float seconds, bool ignoreDelay) {
    if (ignoreDelay) {
        StopRoutine(fill_);
        waitForEndDelay = false;
    } else if (waitForEndDelay) {
        return;
    }
    StopRoutine(fill_);
    // Starts from what the bar shows now, so an interrupted fill keeps the part it had reached.
    const float start = progressBar ? progressBar->fillAmount() : 0.0F;
    fill_ = StartRoutine(Fill(start, progressBarValue, seconds));
}

engine::Routine LevelProgress::Fill(float start, float amount, float duration) {
    waitForEndDelay = true;
    if (engine::Image* bar = progressBar.get()) {
        bar->color.a = 1.0F;
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->alpha = 1.0F;
    }
    const float end = start + amount;
    float t = 0.0F;
    // From 0.3, adding 0.1 over 0.25 s in frames of 0.05 s, t grows by 0.2 and the first step
    // shows 0.32.
    while (t <= 1.0F) {
        // A fill without duration lands at once.
        t += duration > 0.0F ? time().deltaTime() / duration : 2.0F;
        if (engine::Image* bar = progressBar.get()) {
            bar->SetFillAmount(Mathf::Clamp01(Mathf::Lerp(start, end, t)));
        }
        co_await engine::EndOfFrame{};
    }
    // Reopens the bar to requests and restarts the hold that Update counts down before draining.
    waitForEndDelay = false;
    delayBeforeHeatDecrease = kHoldSeconds;
}

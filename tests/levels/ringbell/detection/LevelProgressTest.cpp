/*
 * Checks the heat bar's fill, hold, drain and fade, and the call for the police when it is full.
 * Tests start a fill through UpdateProgress, let the shared street run and read the amount from
 * the bar's image. The third argument tells a bell, which starts a fill, from a sighting, which is
 * dropped before the first bell and during a fill.
 */
#include <gtest/gtest.h>

#include "levels/ringbell/detection/LevelProgress.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "tests/levels/ringbell/detection/StreetScene.h"

namespace {

using street_scene::Street;

class HeatBar : public ::testing::Test {
protected:
    void SetUp() override {
        street.Load();
        bar = &street.Get<LevelProgress>("Canvas/Heat");
        image = &street.Get<engine::Image>("Canvas/Heat/Bar");
    }

    float Fill() const { return image->fillAmount(); }

    Street street{""};
    LevelProgress* bar = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(HeatBar, SightingsBeforeTheFirstBellAreDropped) {
    bar->UpdateProgress(0.1F, 0.25F, false);
    street.Seconds(1.0);
    EXPECT_EQ(Fill(), 0.0F);
    EXPECT_TRUE(bar->waitForEndDelay);
}

TEST_F(HeatBar, FillsOverItsTimeHoldsASecondThenDrainsInFifteen) {
    bar->UpdateProgress(0.5F, 2.0F, true);
    street.Seconds(1.0);
    // Half of the 2 s have passed, so half of the 0.5 has been filled.
    EXPECT_NEAR(Fill(), 0.25F, 0.01F);
    bar->UpdateProgress(0.1F, 0.25F, false);
    // The fill ends at 2.0 s and this is 2.1 s. The next check, at 2.9 s, is still within the
    // second of holding, and the one after it, at 3.4 s, is past it.
    street.Seconds(1.1);
    EXPECT_EQ(Fill(), 0.5F) << "the sighting during the fill was dropped";
    street.Seconds(0.8);
    EXPECT_EQ(Fill(), 0.5F) << "held";
    street.Seconds(0.5);
    const float draining = Fill();
    EXPECT_LT(draining, 0.5F);
    street.Seconds(3.0);
    EXPECT_NEAR(draining - Fill(), 3.0F / LevelProgress::kDrainSeconds, 1e-3F);

    // Draining 0.5 at a fifteenth a second takes 7.5 s, so by now the bar has been empty for some
    // time and the fade has had time to finish.
    street.Seconds(8.0);
    EXPECT_EQ(Fill(), 0.0F);
    EXPECT_NEAR(bar->canvasGroup->alpha, 0.5F, 1e-3F) << "an empty bar fades to half";
    EXPECT_FALSE(GameManager::GM->policeManager->activeSelf());
}

TEST_F(HeatBar, AFullBarCallsThePoliceForGood) {
    bar->UpdateProgress(0.6F, 0.5F, true);
    street.Seconds(0.6);
    EXPECT_FALSE(GameManager::GM->policeManager->activeSelf());
    // 0.6 and 0.6 would make 1.2, so this second fill has to be cut off at the top.
    bar->UpdateProgress(0.6F, 0.5F, true);
    street.Seconds(0.6);
    EXPECT_EQ(Fill(), 1.0F) << "an overshooting fill ends at exactly 1";
    EXPECT_TRUE(GameManager::GM->policeManager->activeSelf());
    EXPECT_FALSE(bar->heatBar->activeSelf());
    EXPECT_TRUE(bar->policeBar->activeSelf());
    // Long enough for the hold to end and draining to begin, which must not send the police away
    // again.
    street.Seconds(3.0);
    EXPECT_LT(Fill(), 1.0F);
    EXPECT_TRUE(GameManager::GM->policeManager->activeSelf());
}

TEST_F(HeatBar, PauseHoldsTheFill) {
    bar->UpdateProgress(0.5F, 2.0F, true);
    street.Seconds(1.0);
    const float midway = Fill();
    street.engine.time().SetTimeScale(0.0F);
    street.Seconds(3.0);
    EXPECT_EQ(Fill(), midway);
    street.engine.time().SetTimeScale(1.0F);
    // With the second before the pause this makes 2.1 s of game time, just past the end of the
    // fill.
    street.Seconds(1.1);
    EXPECT_EQ(Fill(), 0.5F);
}

}  // namespace

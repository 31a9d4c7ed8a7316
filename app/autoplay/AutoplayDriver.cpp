#include "app/autoplay/AutoplayDriver.h"

#include <cstdio>

#include "analytics/AnalyticsManager.h"
#include "app/autoplay/Shown.h"
#include "gamekit/Prefs.h"
#include "levels/candy/GameManager.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "shell/flow/MainMenu.h"
#include "shell/screens/LevelFailed.h"

namespace autoplay {

namespace {

// The scenes before the first level: the splash and the menu.
constexpr int kFirstLevelScene = 2;
// Screens are given this long to come up before the bot taps them.
constexpr double kLookSeconds = 1.0;
// A level that takes longer than this is stuck, not being played.
constexpr double kGiveUpSeconds = 600.0;
// The menu is tapped within a second and a level loads in a few.
constexpr double kMenuPatienceSeconds = 30.0;
// The failed screen stays up this long for whoever watches in the window; a lost level whose
// screen has not come this long after the loss has none.
constexpr double kLingerSeconds = 3.0;
constexpr double kFailedScreenPatienceSeconds = 15.0;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string StreetTitle(const engine::Engine& engine) {
    const engine::GameObject* title = engine.Find("Canvas/HUD/Street");
    const auto* text = title != nullptr ? title->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

}  // namespace

// The race, the glass bridge and the candy: levels with the shared level state.
template <class LevelPlayer>
void AutoplayDriver::OnLevel(engine::Engine& engine, GameState state, LevelPlayer& player) {
    const int level = Prefs::Read(PrefKeys::CurrentLevel);
    if (state == GameState::Completed || state == GameState::Failed) {
        finger_.Lift(engine);
        OnLevelEnd(engine, level, player.title(), state == GameState::Completed);
    } else if (StillPatient(engine, level, player.title(), kGiveUpSeconds)) {
        player.Tick(engine, finger_);
    }
}

void AutoplayDriver::Tick(engine::Engine& engine) {
    if (finishedWith_) {
        return;
    }
    if (lost_) {
        if (SeenTheFailedScreen(engine)) {
            finishedWith_ = 1;
        }
        return;
    }
    const int scene = engine.scenes().activeIndex();
    if (scene != scene_) {
        Enter(engine, scene);
    }
    if (engine.FindObjectOfType<MainMenu>() != nullptr) {
        OnMenu(engine);
    } else if (GameManager::GM) {
        OnStreet(engine);
    } else if (!TG::GameManager::IsInstanceNull()) {
        OnLevel(engine, TG::GameManager::Instance()->gameState, *glass_);
    } else if (!RLightGLight_Handler::IsInstanceNull()) {
        OnLevel(engine, LevelManager_RedLight_Run::Instance()->gameState, *race_);
    } else if (!Candy_::GameManager::IsInstanceNull()) {
        OnLevel(engine, Candy_::GameManager::Instance()->gameState, *candy_);
    } else {
        StillPatient(engine, Prefs::Read(PrefKeys::CurrentLevel), "", kGiveUpSeconds);
    }
}

bool AutoplayDriver::SeenTheFailedScreen(engine::Engine& engine) {
    const double now = engine.time().time();
    if (!failedScreenAt_ && engine.FindObjectOfType<LevelFailed>() != nullptr) {
        failedScreenAt_ = now;
    }
    return failedScreenAt_ ? now - *failedScreenAt_ >= kLingerSeconds
                           : now - reportedAt_ >= kFailedScreenPatienceSeconds;
}

void AutoplayDriver::Enter(engine::Engine& engine, int scene) {
    if (scene_ < 0) {
        playStart_ = engine.time().time();
    }
    scene_ = scene;
    sceneStart_ = engine.time().time();
    reported_ = false;
    tapped_ = false;
    closing_ = false;
    claimWaiting_ = false;
    street_.emplace(style_);
    glass_.emplace(style_);
    race_.emplace(style_);
    candy_.emplace(style_);
    finger_.Lift(engine);
}

void AutoplayDriver::OnMenu(engine::Engine& engine) {
    // The build's last level leads back to the menu: the bot's course is over there, or once
    // it has completed every level.
    const int levels = engine.scenes().sceneCount() - kFirstLevelScene;
    const bool throughTheBuild = completed_.count(engine.scenes().sceneCount() - 1) > 0;
    const auto done = static_cast<int>(completed_.size());
    if (done >= levels || throughTheBuild) {
        engine::Log::Info("Autoplay: " + (done >= levels ? "all " : std::string()) +
                          std::to_string(done) + " levels completed in " +
                          Seconds(engine.time().time() - playStart_) + " s, with " +
                          std::to_string(Prefs::Read(PrefKeys::TotalDiamond)) + " diamonds");
        finishedWith_ = 0;
        return;
    }
    if (!StillPatient(engine, Prefs::Read(PrefKeys::CurrentLevel), "Main Menu",
                      kMenuPatienceSeconds)) {
        return;
    }
    if (ClosingRatePopUp(engine)) {
        return;
    }
    // An offer the menu puts up on its own is closed first, as a player would.
    if (engine::GameObject* close = engine.Find("Canvas/Remove Ads/Window/Close")) {
        if (engine.time().time() - sceneStart_ >= kLookSeconds && !closing_) {
            closing_ = finger_.Tap(engine, *close);
        }
        return;
    }
    TapOnce(engine, "Canvas/Ready", sceneStart_);
}

void AutoplayDriver::OnStreet(engine::Engine& engine) {
    const int level = GameManager::GM->currentLevel;
    const std::string title = StreetTitle(engine);
    const GameManager::GameState state = GameManager::GM->gameState;
    if (state == GameManager::GameState::LevelCompleted ||
        state == GameManager::GameState::LevelFailed) {
        OnLevelEnd(engine, level, title, state == GameManager::GameState::LevelCompleted);
    } else if (StillPatient(engine, level, title, kGiveUpSeconds)) {
        street_->Tick(engine, finger_);
    }
}

void AutoplayDriver::OnLevelEnd(engine::Engine& engine, int level, const std::string& title,
                                bool won) {
    if (!reported_) {
        Report(engine, level, title, won ? "completed" : "failed");
        if (won) {
            completed_.insert(scene_);
        } else {
            lost_ = true;
        }
    }
    if (ClosingRatePopUp(engine) || (won && wonScreen_ == WonScreen::Hold)) {
        return;
    }
    // The completed screen's Next, or the race's reward screen's Claim.
    if (won && !TapOnce(engine, "Canvas/Level Completed/Window/Next", reportedAt_)) {
        WatchForClaimOfferedAgain(engine);
        TapOnce(engine, "Canvas/Level Completed/Window/Claim", reportedAt_);
    }
}

void AutoplayDriver::WatchForClaimOfferedAgain(engine::Engine& engine) {
    const engine::GameObject* claim = engine.Find("Canvas/Level Completed/Window/Claim");
    const auto* button = claim != nullptr ? claim->GetComponent<engine::Button>() : nullptr;
    if (!tapped_ || button == nullptr) {
        return;
    }
    if (!button->interactable) {
        claimWaiting_ = true;
    } else if (claimWaiting_) {
        claimWaiting_ = false;
        tapped_ = false;
        reportedAt_ = engine.time().time();
    }
}

bool AutoplayDriver::ClosingRatePopUp(engine::Engine& engine) {
    // The rate-us popup asks for a rating; the bot says no, as most players do.
    engine::GameObject* close = Shown(engine, "Canvas/Rate Popup/Window/Close");
    if (close == nullptr) {
        // Gone without the bot's tap: the next popup gets its own look.
        closingRate_ = false;
        return false;
    }
    if (!closingRate_) {
        ratePopUpSeenAt_ = engine.time().time();
        closingRate_ = true;
    }
    if (engine.time().time() - ratePopUpSeenAt_ >= kLookSeconds && finger_.Tap(engine, *close)) {
        closingRate_ = false;
        // A tap the popup caught on its way up is made again once it has gone.
        tapped_ = false;
    }
    return true;
}

bool AutoplayDriver::StillPatient(engine::Engine& engine, int level, const std::string& title,
                                  double patience) {
    if (engine.time().time() - sceneStart_ <= patience) {
        return true;
    }
    Report(engine, level, title, "gave up");
    finishedWith_ = 1;
    return false;
}

void AutoplayDriver::Report(engine::Engine& engine, int level, const std::string& title,
                            const std::string& result) {
    reported_ = true;
    reportedAt_ = engine.time().time();
    engine::Log::Info("Autoplay: level " + LevelEventNumber(level) + " \"" + title + "\" (scene " +
                      std::to_string(scene_) + ") " + result + " in " +
                      Seconds(engine.time().time() - sceneStart_) + " s");
}

bool AutoplayDriver::TapOnce(engine::Engine& engine, const char* path, double shownAt) {
    if (tapped_ || engine.time().time() - shownAt < kLookSeconds) {
        return false;
    }
    engine::GameObject* button = engine.Find(path);
    if (button == nullptr || !button->activeInHierarchy()) {
        return false;
    }
    tapped_ = finger_.Tap(engine, *button);
    return tapped_;
}

}  // namespace autoplay

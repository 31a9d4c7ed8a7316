// The bot plays the real game from a fresh data folder, in process, as `game --autoplay` does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "app/GameSession.h"
#include "gamekit/Prefs.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/LevelFailed.h"
#include "tests/support/TempFolder.h"

namespace {

struct BotRun {
    std::optional<int> exitCode;
    std::vector<std::string> results;
    std::string problems;
};

// `meddle` runs before every frame, to change the street under the bot's feet.
using Meddling = std::function<void(engine::Engine&, int frame)>;

// What the remote-settings bridge does: the unit ids stored, InitAds once consent is given.
class AdStarter {
public:
    void Tick(int frame) {
        if (frame == 0) {
            Prefs::Write(PrefKeys::AndriodBanner, "house-banner");
            Prefs::Write(PrefKeys::AndriodInterstitial, "house-interstitial");
            Prefs::Write(PrefKeys::AndroidRewarded, "house-rewarded");
        }
        AdsManager* ads = AdsManager::FindInstance();
        if (ads != nullptr && !started_ && Prefs::Read(PrefKeys::ConsentPopUp) > 0) {
            ads->InitAds();
            started_ = true;
        }
    }

private:
    bool started_ = false;
};

// House ads as the remote settings would start them, watched or skipped, with settings (JSON)
// over the build's.
struct AdsInTheRun {
    engine::services::HeadlessAdPolicy policy;
    std::string settings = "{}";
};

BotRun Play(bool careless, int firstScene, const Meddling& meddle = {},
            const std::optional<AdsInTheRun>& ads = std::nullopt) {
    testing_support::TempFolder data;
    GameOptions options;
    options.assetsFolder = GAME_ASSETS_FOLDER;
    options.dataFolder = data.path();
    options.autoplay = true;
    options.careless = careless;
    options.seed = 11;
    options.scene = firstScene;
    options.headless = true;
    if (ads) {
        options.adPolicy = ads->policy;
        options.configFile = data.Write("ads.json", ads->settings);
    }
    engine::services::RecordingUrlOpener urlOpener;
    engine::LogCapture log;
    AdStarter starter;
    auto session = GameSession::Start(options, urlOpener);
    BotRun run;
    if (!session) {
        return run;
    }
    // An hour of game time is far more than the whole game takes.
    for (int frame = 0; frame < 60 * 3600 && !session->finishedWith(); ++frame) {
        if (meddle) {
            meddle(session->engine(), frame);
        }
        if (ads) {
            starter.Tick(frame);
        }
        session->Step(1.0 / 60.0);
    }
    run.exitCode = session->finishedWith();
    session->Shutdown(0);
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.rfind("Autoplay: ", 0) == 0) {
            run.results.push_back(line.text);
        }
        if (line.level >= engine::LogLevel::Warning) {
            run.problems += line.text + "\n";
        }
    }
    return run;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(Autoplay, CarefulBotCompletesEveryLevelFromAFreshStart) {
    const BotRun run = Play(false, 0);
    ASSERT_EQ(run.exitCode, 0) << Joined(run.results);
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results.back().find("levels completed"), std::string::npos)
        << Joined(run.results);
    // From a fresh save, the diamonds are what the race's reward screen paid: its plain 200,
    // or the multiple of a rewarded video when one had filled.
    const std::string& last = run.results.back();
    EXPECT_TRUE(last.find("with 200 diamonds") != std::string::npos ||
                last.find("with 400 diamonds") != std::string::npos ||
                last.find("with 600 diamonds") != std::string::npos ||
                last.find("with 1000 diamonds") != std::string::npos)
        << last;
    for (std::size_t i = 0; i + 1 < run.results.size(); ++i) {
        EXPECT_NE(run.results[i].find(" completed in "), std::string::npos) << run.results[i];
    }
    EXPECT_EQ(run.problems, "");
}

// The same course with house ads that always fill: the bot watches every interstitial at the
// level ends and the race's rewarded ad, which multiplies its reward.
TEST(Autoplay, CarefulBotWatchesTheAdsAndCompletesEveryLevel) {
    const BotRun run = Play(false, 0, {},
                            AdsInTheRun{engine::services::HeadlessAdPolicy::Watch,
                                        R"({"ads.fillRate": "1", "ads.showFailureRate": "0"})"});
    ASSERT_EQ(run.exitCode, 0) << Joined(run.results);
    ASSERT_FALSE(run.results.empty());
    const std::string& last = run.results.back();
    EXPECT_NE(last.find("levels completed"), std::string::npos) << Joined(run.results);
    EXPECT_TRUE(last.find("with 400 diamonds") != std::string::npos ||
                last.find("with 600 diamonds") != std::string::npos ||
                last.find("with 1000 diamonds") != std::string::npos)
        << last;
    EXPECT_EQ(run.problems, "");
}

// `game --ads skip`: every ad closed as early as it allows. The race's video pays nothing, so the
// bot takes the reward plainly with a second tap.
TEST(Autoplay, CarefulBotSkippingEveryAdCompletesEveryLevel) {
    const BotRun run = Play(false, 0, {},
                            AdsInTheRun{engine::services::HeadlessAdPolicy::Skip,
                                        R"({"ads.fillRate": "1", "ads.showFailureRate": "0"})"});
    ASSERT_EQ(run.exitCode, 0) << Joined(run.results);
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results.back().find("levels completed"), std::string::npos)
        << Joined(run.results);
    EXPECT_NE(run.results.back().find("with 200 diamonds"), std::string::npos)
        << run.results.back();
    EXPECT_EQ(run.problems, "");
}

// The police called at the start of a street: the bot keeps clear of the car and of the
// officer's patrol, and still gets through.
TEST(Autoplay, CarefulBotGetsPastThePolice) {
    bool policeOut = false;
    const BotRun run = Play(false, 6, [&policeOut](engine::Engine& engine, int frame) {
        if (frame == 120) {
            CanvasManager::CM->levelProgress->UpdateProgress(1.0F, 0.5F, true);
        }
        if (frame == 600) {
            policeOut = engine.Find("Police/Officer") != nullptr;
        }
    });
    EXPECT_TRUE(policeOut);
    EXPECT_EQ(run.exitCode, 0) << "through to the build's last street and back to the menu";
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results[0].find("(scene 6) completed in"), std::string::npos)
        << Joined(run.results);
}

TEST(Autoplay, CarelessBotIsCaughtOnTheFirstStreet) {
    const BotRun run = Play(true, 0);
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.results.size(), 1U) << Joined(run.results);
    EXPECT_NE(run.results[0].find("level 01 \"Maple Street\" (scene 2) failed in"),
              std::string::npos)
        << run.results[0];
}

// Started on each level in turn, the careless bot never gets through one: caught in the
// streets, shot running on red in the race, jumping on a marked panel on the glass bridge,
// cutting through the shape in the candy.
TEST(Autoplay, CarelessBotFailsEveryLevel) {
    for (int scene = 2; scene <= 10; ++scene) {
        bool failedScreenShown = false;
        const BotRun run = Play(true, scene, [&failedScreenShown](engine::Engine& engine, int) {
            failedScreenShown =
                failedScreenShown || engine.FindObjectOfType<LevelFailed>() != nullptr;
        });
        EXPECT_EQ(run.exitCode, 1) << "scene " << scene;
        EXPECT_TRUE(failedScreenShown) << "a watcher sees how scene " << scene << " was lost";
        ASSERT_EQ(run.results.size(), 1U) << Joined(run.results);
        EXPECT_NE(run.results[0].find("(scene " + std::to_string(scene) + ") failed in"),
                  std::string::npos)
            << run.results[0];
    }
}

// The menu's promotion puts the remove-ads offer up on this visit: the bot closes it, as a player
// would, and plays on.
TEST(Autoplay, TheBotClosesAnOfferTheMenuPutsUp) {
    bool offerShown = false;
    const BotRun run = Play(false, 0, [&offerShown](engine::Engine& engine, int frame) {
        if (frame == 0) {
            Prefs::Write(PrefKeys::PromotionTurn, 1);
        }
        offerShown = offerShown || engine.Find("Canvas/Remove Ads") != nullptr;
    });
    EXPECT_TRUE(offerShown);
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results.front().find("(scene 2) completed in"), std::string::npos)
        << Joined(run.results);
}

TEST(Autoplay, TheBotClosesTheRatePopUpTheMenuPutsUp) {
    bool popupShown = false;
    const BotRun run = Play(false, 0, [&popupShown](engine::Engine& engine, int frame) {
        if (frame == 0) {
            Prefs::Write(PrefKeys::GameStartCount, 2);
            Prefs::Write(PrefKeys::RateURL, "https://play.google.com/store/apps/details?id=x");
        }
        const engine::GameObject* popup = engine.Find("Canvas/Rate Popup");
        popupShown = popupShown || (popup != nullptr && popup->activeInHierarchy());
    });
    EXPECT_TRUE(popupShown);
    ASSERT_FALSE(run.results.empty());
    EXPECT_NE(run.results.front().find("(scene 2) completed in"), std::string::npos)
        << Joined(run.results);
}

// A menu whose Ready does nothing must not hold the bot for ever.
TEST(Autoplay, TheBotGivesUpOnAStuckMenu) {
    const BotRun run = Play(false, 0, [](engine::Engine& engine, int) {
        if (engine::GameObject* ready = engine.Find("Canvas/Ready")) {
            ready->SetActive(false);
        }
    });
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.results.size(), 1U) << Joined(run.results);
    EXPECT_NE(run.results[0].find("\"Main Menu\" (scene 1) gave up in 30."), std::string::npos)
        << run.results[0];
}

}  // namespace

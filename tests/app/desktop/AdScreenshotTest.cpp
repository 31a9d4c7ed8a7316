// The house ads as the window draws them, over the real menu: the banner at the bottom of the
// safe area at its adaptive height, and an interstitial over the whole game with its close
// button once it may be closed. Needs a display (CI runs under xvfb-run) or SDL's offscreen
// driver; the tests skip when neither can make a GL context.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "app/GameSession.h"
#include "app/desktop/AdLayout.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Frontend.h"
#include "app/desktop/Screenshot.h"
#include "gamekit/Prefs.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/ViewSystem.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rgb {
    int r;
    int g;
    int b;
};

bool Near(Rgb actual, engine::services::AdColour wanted, int tolerance) {
    return std::abs(actual.r - wanted.r) <= tolerance &&
           std::abs(actual.g - wanted.g) <= tolerance && std::abs(actual.b - wanted.b) <= tolerance;
}

std::string Describe(Rgb colour) {
    return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

class AdScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display the offscreen driver is chosen before Open, since SDL reads the
        // variable when its video starts. The final 0 keeps a driver already set in the
        // environment.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        std::string error;
        // A skip returns from SetUp here, so the test body does not run and session_ stays null.
        if (!frontend_.Open(WindowUse::Screenshot, error)) {
            GTEST_SKIP() << "No GL window on this machine: " << error;
        }
        // Written before Start, which is given this file's path.
        config_.Write("config.json", R"({"ads.testMode": "true"})");
        GameOptions options;
        options.assetsFolder = GAME_ASSETS_FOLDER;
        options.dataFolder = data_.path() / "data";
        options.configFile = config_.path() / "config.json";
        options.scene = 1;
        // Far more than the 245 frames the longest test steps (60 + 5 + 30 + 150), so the run does
        // not reach its limit.
        options.frames = 100000;  // A scripted run: ad time moves with the frames.
        options.seed = 3;
        session_ = GameSession::Start(options, urls_);
        ASSERT_TRUE(session_);
        overlay_.emplace(session_->ads());
        const WindowSize size = frontend_.window->drawableSize();
        Screen().SetResolution(size.width, size.height);
        // Needs the resolution set just above, because the width is worked out from the screen.
        session_->ads().SetSafeAreaWidthDp(desktop::SafeAreaWidthDp(Screen()));

        // The consent and the two ad unit names are stored before InitAds is called further down.
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        Prefs::Write(PrefKeys::AndriodBanner, "house-banner");
        Prefs::Write(PrefKeys::AndriodInterstitial, "house-interstitial");
        Frames(60);
        // The menu must be the active scene before FindInstance is dereferenced on the next line.
        ASSERT_EQ(session_->engine().scenes().activeIndex(), 1);
        AdsManager::FindInstance()->InitAds();
        Frames(5);
        ASSERT_TRUE(AdsManager::FindInstance()->isAdsInitialize);
    }
    void TearDown() override {
        // TearDown also runs after a skip or a failed Start, when there is no session to shut
        // down.
        if (session_) {
            session_->Shutdown(0);
        }
    }

    engine::Screen& Screen() { return session_->engine().System<engine::ViewSystem>().screen(); }
    // Advances the game by count fixed steps, 60 to the second, and draws nothing; Shoot does the
    // drawing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_->Step(kFrame);
        }
    }
    // The window's frame as a player sees it.
    bool Shoot() {
        // The order matters: draw, read the framebuffer, then present, as the back buffer's
        // contents are undefined after a swap.
        frontend_.Draw(session_->engine(), nullptr, &*overlay_);
        const WindowSize size = frontend_.window->drawableSize();
        const std::filesystem::path file = data_.path() / "shot.png";
        const bool saved = SaveFramebufferPng(file, size.width, size.height);
        frontend_.window->Present();
        int channels = 0;
        // The last argument forces three channels whatever the file holds; At relies on three
        // bytes per pixel.
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
        // Both checks are needed: a second Shoot writes to the same file, so if its save failed
        // the earlier picture could still load.
        return saved && pixels_ != nullptr;
    }
    // Takes window pixels from the top left, not fractions, and clamps them to the picture. Call
    // it only after Shoot has returned true; before that there are no pixels and the size is 0.
    Rgb At(float x, float y) const {
        const int column = std::clamp(static_cast<int>(x), 0, width_ - 1);
        const int row = std::clamp(static_cast<int>(y), 0, height_ - 1);
        // Rows are packed without padding: in a picture 720 wide, column 10 of row 2 starts at
        // byte (2 * 720 + 10) * 3 = 4350.
        const unsigned char* pixel =
            pixels_.get() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(column)) *
                                3;
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Members are destroyed in reverse order, so the overlay goes before the session whose ads it
    // was built on, and the window with its GL context goes last.
    Frontend frontend_;
    testing_support::TempFolder data_;
    testing_support::TempFolder config_;
    engine::services::RecordingUrlOpener urls_;
    std::unique_ptr<GameSession> session_;
    std::optional<desktop::AdOverlay> overlay_;

private:
    struct Free {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(AdScreenshot, TheBannerSitsAtTheBottomOfTheSafeAreaAtItsAdaptiveHeight) {
    // No stepping is needed here: the frames run in SetUp have already brought the banner up.
    const auto banners = session_->ads().ShownBanners();
    ASSERT_EQ(banners.size(), 1U);
    const desktop::PixelRect area =
        desktop::BannerRect(banners[0].size, banners[0].position, Screen());
    EXPECT_EQ(banners[0].size.widthDp, 360);
    EXPECT_EQ(banners[0].size.heightDp, 56);
    EXPECT_FLOAT_EQ(area.y + area.height, static_cast<float>(Screen().height()));
    ASSERT_TRUE(Shoot());
    // Sampled three pixels above the banner's bottom edge. Each channel may differ by 6, so a
    // ground of 100 accepts 94 to 106.
    const Rgb inside = At(area.x + area.width * 0.6F, area.y + area.height - 3.0F);
    EXPECT_TRUE(Near(inside, banners[0].creative.background, 6))
        << "the banner's ground is " << Describe(inside);
    // Six pixels above the banner's top edge; one channel off by more than 6 is enough to tell the
    // menu from the ad.
    const Rgb above = At(area.x + area.width * 0.6F, area.y - 6.0F);
    EXPECT_FALSE(Near(above, banners[0].creative.background, 6))
        << "just above the banner is the menu: " << Describe(above);
}

TEST_F(AdScreenshot, AnInterstitialCoversTheGameAndOffersItsCloseButtonWhenItMayClose) {
    AdsManager::FindInstance()->ShowInterstitial();
    // Half a second of game time: long enough for the ad to open, too short for it to be closable.
    Frames(30);
    const auto shown = session_->ads().Presented();
    ASSERT_TRUE(shown && shown->opened);
    ASSERT_FALSE(shown->canClose);
    ASSERT_TRUE(Shoot());
    const engine::services::AdColour ground = shown->creative.background;
    // Fractions of the screen, near the top left corner and at the bottom middle, turned into
    // pixels below.
    for (const auto& [x, y] : {std::pair{0.05F, 0.05F}, std::pair{0.5F, 0.95F}}) {
        const Rgb seen =
            At(x * static_cast<float>(Screen().width()), y * static_cast<float>(Screen().height()));
        EXPECT_TRUE(Near(seen, ground, 6)) << x << ", " << y << " is " << Describe(seen);
    }
    const desktop::PixelRect close = desktop::CloseButtonRect(Screen());
    const float centreX = close.x + close.width * 0.2F;
    const float centreY = close.y + close.height * 0.5F;
    EXPECT_TRUE(Near(At(centreX, close.y + 2.0F), ground, 6)) << "no button yet";

    // Brings the total to 180 frames, three seconds after the ad was asked for.
    Frames(150);
    ASSERT_TRUE(session_->ads().Presented()->canClose);
    ASSERT_TRUE(Shoot());
    const Rgb button = At(centreX, centreY);
    // Compares summed channels, so a ground summing to 600 needs a button below 540.
    EXPECT_LT(button.r + button.g + button.b, ground.r + ground.g + ground.b - 60)
        << "the close button's dark disc is " << Describe(button);
    // The event goes straight to the overlay rather than through SDL's queue, and the ad must be
    // gone at once, with no frame stepped in between.
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_TRUE(overlay_->Handle(escape, Screen(), 1.0F));
    EXPECT_FALSE(session_->ads().Presented());
}

}  // namespace

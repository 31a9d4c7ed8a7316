/*
 * Draws the ads that the network reports as showing and decides which input events belong to them
 * instead of the game. Nothing about the ads is stored here: painting and input both ask network_
 * for the current state and take their rectangles from the same layout functions, so what is
 * pressed matches what is seen. A full-screen ad takes precedence, covering the banners and
 * holding back pointer and key presses. Clicks and closes are passed on to the network, and the
 * next paint shows the result.
 */
#include "app/desktop/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "app/desktop/AdLayout.h"
#include "app/desktop/ui/SpritePictures.h"
#include "app/desktop/ui/UiFonts.h"

namespace desktop {
namespace {

using engine::services::AdColour;

ImU32 Colour(AdColour colour, int alpha = 255) {
    return IM_COL32(colour.r, colour.g, colour.b, alpha);
}

ImVec2 Min(const PixelRect& rect) {
    return {rect.x, rect.y};
}

ImVec2 Max(const PixelRect& rect) {
    return {rect.x + rect.width, rect.y + rect.height};
}

std::string WholeSeconds(double seconds) {
    // Rounds up so that a countdown shows "1 s" until the time is really over: 0.2 gives 1, and
    // zero or less gives 0.
    return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0)))) + " s";
}

// One line or a wrapped block, centred on `centreX` from `top`.
void Centred(ImDrawList& list, const UiFonts& fonts, float size, bool bold, ImU32 colour,
             float centreX, float top, float wrapWidth, const std::string& text) {
    ImFont* font = fonts.Face(size, bold);
    // Measured with the same wrap width as it is drawn with, or the centring would be off. A
    // wrapped block is centred as a whole, with its lines aligned on the left.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.c_str());
    list.AddText(font, size, ImVec2(centreX - extent.x / 2.0F, top), colour, text.c_str(), nullptr,
                 wrapWidth);
}

void Icon(ImDrawList& list, SpritePictures* pictures, const std::string& name, ImVec2 min,
          ImVec2 max, AdColour accent) {
    // With no picture source, no name or no matching picture, a rounded square in the accent
    // colour fills the same space, so the layout does not shift.
    ImTextureID texture = pictures != nullptr && !name.empty() ? pictures->Find(name) : nullptr;
    if (texture != nullptr) {
        list.AddImage(texture, min, max);
    } else {
        list.AddRectFilled(min, max, Colour(accent), (max.x - min.x) * 0.2F);
    }
}

void TestLabel(ImDrawList& list, const UiFonts& fonts, float scale, ImVec2 at) {
    const float size = 12.0F * scale;
    ImFont* font = fonts.Face(size, true);
    const char* label = "Test Ad";
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0F, label);
    const float pad = 3.0F * scale;
    // The box is sized from the measured text plus padding on each side, and drawn first so that
    // the text lies on top of it.
    list.AddRectFilled(at, ImVec2(at.x + extent.x + 2 * pad, at.y + extent.y + 2 * pad),
                       IM_COL32(255, 255, 255, 220), pad);
    list.AddText(font, size, ImVec2(at.x + pad, at.y + pad), IM_COL32(20, 20, 20, 255), label);
}

void PaintBanner(ImDrawList& list, const engine::services::ShownBanner& banner,
                 const engine::Screen& screen, const UiFonts& fonts, SpritePictures* pictures) {
    const PixelRect area = BannerRect(banner.size, banner.position, screen);
    const float scale = PixelsPerDp(screen);
    const auto& creative = banner.creative;
    list.AddRectFilled(Min(area), Max(area), Colour(creative.background));
    const float pad = 6.0F * scale;
    // The icon is a square filling the banner's height inside the padding: at scale 1, a banner 50
    // pixels high gets an icon of 38.
    const float side = area.height - 2 * pad;
    Icon(list, pictures, creative.iconName, ImVec2(area.x + pad, area.y + pad),
         ImVec2(area.x + pad + side, area.y + pad + side), creative.accent);
    const float textX = area.x + 2 * pad + side;
    // The second limit shrinks the text on low banners: at scale 1 a height of 50 gives a title of
    // 16 and a body of 12, while a height of 30 gives 12 and 9.
    const float titleSize = std::min(16.0F * scale, area.height * 0.4F);
    list.AddText(fonts.Face(titleSize, true), titleSize, ImVec2(textX, area.y + pad),
                 Colour(creative.accent), creative.title.c_str());
    const float bodySize = titleSize * 0.75F;
    list.AddText(fonts.Face(bodySize, false), bodySize,
                 ImVec2(textX, area.y + pad + titleSize * 1.15F), IM_COL32(255, 255, 255, 230),
                 creative.body.c_str());
    if (creative.testAd) {
        TestLabel(list, fonts, scale * 0.8F,
                  ImVec2(area.x + area.width - 52.0F * scale, area.y + 2.0F * scale));
    }
}

void PaintCloseButton(ImDrawList& list, const PixelRect& button, AdColour accent) {
    const ImVec2 centre(button.x + button.width / 2.0F, button.y + button.height / 2.0F);
    // The circle fills the button's square, but presses are tested against the square, so its
    // corners count too.
    const float radius = button.width / 2.0F;
    list.AddCircleFilled(centre, radius, IM_COL32(0, 0, 0, 150));
    const float arm = radius * 0.45F;
    // At least two pixels, so the cross stays visible on low-density screens.
    const float thickness = std::max(2.0F, radius * 0.15F);
    list.AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm),
                 Colour(accent), thickness);
    list.AddLine(ImVec2(centre.x - arm, centre.y + arm), ImVec2(centre.x + arm, centre.y - arm),
                 Colour(accent), thickness);
}

void PaintFullScreen(ImDrawList& list, const engine::services::PresentedAd& ad,
                     const engine::Screen& screen, const UiFonts& fonts, SpritePictures* pictures) {
    // The background fills the window to its edges, while the content keeps to the safe area,
    // clear of cut-outs and rounded corners.
    const PixelRect whole{0.0F, 0.0F, static_cast<float>(screen.width()),
                          static_cast<float>(screen.height())};
    const PixelRect safe = SafeAreaRect(screen);
    const float scale = PixelsPerDp(screen);
    const auto& creative = ad.creative;
    list.AddRectFilled(Min(whole), Max(whole), Colour(creative.background));
    const float centreX = safe.x + safe.width / 2.0F;
    const float side = safe.width * 0.32F;
    const float iconTop = safe.y + safe.height * 0.22F;
    Icon(list, pictures, creative.iconName, ImVec2(centreX - side / 2.0F, iconTop),
         ImVec2(centreX + side / 2.0F, iconTop + side), creative.accent);
    const float wrap = safe.width * 0.8F;
    const float titleTop = iconTop + side + 24.0F * scale;
    Centred(list, fonts, 30.0F * scale, true, Colour(creative.accent), centreX, titleTop, wrap,
            creative.title);
    Centred(list, fonts, 17.0F * scale, false, IM_COL32(255, 255, 255, 235), centreX,
            titleTop + 48.0F * scale, wrap, creative.body);

    std::string countdown;
    // Loading comes before anything else, since the reward countdown is shown only once the ad has
    // opened. An ad without a reward leaves the text empty and nothing is drawn.
    if (!ad.opened) {
        countdown = "Loading...";
    } else if (engine::services::IsRewarded(ad.format)) {
        countdown =
            ad.rewardEarned ? "Reward earned" : "Reward in " + WholeSeconds(ad.rewardSecondsLeft);
    }
    if (!countdown.empty()) {
        Centred(list, fonts, 18.0F * scale, true, IM_COL32(255, 255, 255, 255), centreX,
                safe.y + safe.height * 0.78F, wrap, countdown);
    }
    const PixelRect close = CloseButtonRect(screen);
    // The corner holds either the cross or the time left until it appears, and stays empty while
    // the ad is loading.
    if (ad.canClose) {
        PaintCloseButton(list, close, creative.accent);
    } else if (ad.opened) {
        const std::string wait = "Close in " + WholeSeconds(ad.secondsUntilClosable);
        const float size = 14.0F * scale;
        ImFont* font = fonts.Face(size, false);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0F, wait.c_str());
        // Lined up with the button's right edge and middle, so the text grows to the left and
        // stays within the safe area's margin.
        list.AddText(
            font, size,
            ImVec2(close.x + close.width - extent.x, close.y + (close.height - extent.y) / 2.0F),
            IM_COL32(255, 255, 255, 200), wait.c_str());
    }
    if (creative.testAd) {
        TestLabel(list, fonts, scale, ImVec2(safe.x + 12.0F * scale, safe.y + 12.0F * scale));
    }
}

}  // namespace

void AdOverlay::Paint(ImDrawList& drawList, const engine::Screen& screen, const UiFonts& fonts,
                      SpritePictures* pictures) const {
    for (const engine::services::ShownBanner& banner : network_.ShownBanners()) {
        PaintBanner(drawList, banner, screen, fonts, pictures);
    }
    // Painted after the banners, because a draw list stacks later shapes over earlier ones.
    if (const auto shown = network_.Presented()) {
        PaintFullScreen(drawList, *shown, screen, fonts, pictures);
    }
}

// Returns true when the overlay has used the event and the game should not get it. Without a
// full-screen ad, only a press on a banner is taken.
bool AdOverlay::Handle(const SDL_Event& event, const engine::Screen& screen, float pixelScale) {
    // Read before the event is acted on, so the Escape press that closes an ad is still kept from
    // the game.
    const bool fullScreen = network_.Presented().has_value();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse press. The finger event does the work, and
            // acting on both would count one touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return fullScreen;
            }
            // Mouse positions come in window units and are scaled to drawable pixels: at a scale
            // of 2, x 100 becomes 200. Finger positions below run from 0 to 1 and are multiplied
            // by the screen's size instead.
            return Press(static_cast<float>(event.button.x) * pixelScale,
                         static_cast<float>(event.button.y) * pixelScale, screen);
        case SDL_FINGERDOWN:
            return Press(event.tfinger.x * static_cast<float>(screen.width()),
                         event.tfinger.y * static_cast<float>(screen.height()), screen);
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
        case SDL_MOUSEWHEEL:
            return fullScreen;
        case SDL_KEYDOWN:
            if (fullScreen && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                network_.ClosePresented();
            }
            return fullScreen;
        default:
            // Releases reach the game, which lets go of whatever it held.
            return false;
    }
}

bool AdOverlay::Press(float x, float y, const engine::Screen& screen) {
    if (network_.Presented()) {
        // canClose is not consulted here: a press in the corner square goes to ClosePresented even
        // while the waiting text stands there, and does not count as a click on the ad.
        if (CloseButtonRect(screen).Contains(x, y)) {
            network_.ClosePresented();
        } else {
            network_.ClickPresented();
        }
        // Taken wherever it landed, so a press cannot go through the ad to a banner or the game
        // beneath.
        return true;
    }
    // If banners overlap, the first one in the network's order gets the click.
    for (const engine::services::ShownBanner& banner : network_.ShownBanners()) {
        if (BannerRect(banner.size, banner.position, screen).Contains(x, y)) {
            network_.ClickBanner(banner.id);
            return true;
        }
    }
    return false;
}

}  // namespace desktop

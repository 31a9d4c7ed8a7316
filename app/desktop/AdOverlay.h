#pragma once

// The house ads in the window: the shown banners and, over the whole game, the full-screen ad
// with its creative, its countdown and its close button. While a full-screen ad is up it takes
// the presses and keys (a tap on the close button or Esc closes it once it may be closed); a
// press on a banner is the banner's.

#include <SDL.h>

#include "platform/engine/view/Screen.h"
#include "platform/services/ads/HouseAdNetwork.h"

struct ImDrawList;
class UiFonts;
class SpritePictures;

namespace desktop {

class AdOverlay {
public:
    explicit AdOverlay(engine::services::HouseAdNetwork& network) : network_(network) {}

    void Paint(ImDrawList& drawList, const engine::Screen& screen, const UiFonts& fonts,
               SpritePictures* pictures) const;
    // True when the event went to an ad, so the game must not see it. `pixelScale`: drawable
    // pixels per window unit.
    bool Handle(const SDL_Event& event, const engine::Screen& screen, float pixelScale);

private:
    bool Press(float x, float y, const engine::Screen& screen);

    engine::services::HouseAdNetwork& network_;
};

}  // namespace desktop

/*
 * Crosses the bridge by pairing what the hint showed with where the player stands. While the
 * careful style plays, each tick first records the panels that look green, then, when the next
 * press is due, finds the first row ahead and presses the button for its recorded side. Records
 * are kept after the glow ends, as they are only ever written, not cleared.
 */
#include "app/autoplay/GlassPlayer.h"

#include <cstddef>

#include "app/autoplay/Shown.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace autoplay {

namespace {

// Presses while the player is in the air or being judged do nothing, so the bot simply keeps
// pressing at a thumb's pace.
constexpr double kPressSeconds = 0.3;
// A row counts as reached once the player stands this close to it along the bridge.
constexpr float kReachedMetres = 0.5F;
// Indexed by panel number, so the left button must stay at 0 and the right at 1, matching the
// order of a row's glasses.
constexpr const char* kJumpButtons[] = {"Canvas/Gameplay/Jump Left", "Canvas/Gameplay/Jump Right"};

// How the hint looks: the safe panel glows green instead of the glass's pale blue.
bool LooksGreen(const Break& panel) {
    const engine::MeshRenderer* surface = panel.renderer_.get();
    const engine::Material* look = surface != nullptr ? surface->sharedMaterial() : nullptr;
    // Green must beat both other channels: (0.3, 0.9, 0.4) passes, while a pale blue such as (0.7,
    // 0.85, 1.0) fails on blue.
    return look != nullptr && look->color.g > look->color.r && look->color.g > look->color.b;
}

}  // namespace

void GlassPlayer::Tick(engine::Engine& engine, Finger& finger) {
    if (startScreen_.Handle(engine, finger)) {
        return;
    }
    const double now = engine.time().time();
    const auto* bridge = engine.FindObjectOfType<GlassBrdgeHandler>();
    const auto* player = engine.FindObjectOfType<MoveAiOnGlass>();
    if (bridge == nullptr || player == nullptr) {
        return;
    }
    // Watching comes before the wait for the next press, so a glow between presses is not missed.
    // It also sizes the record that is indexed by row below.
    if (style_ == AutoplayStyle::Careful) {
        Watch(*bridge);
    }
    if (now < nextPress_) {
        return;
    }
    const std::optional<int> row = RowAhead(*bridge, *player);
    int panel = 0;
    if (row && style_ == AutoplayStyle::Careful) {
        // A row never seen glowing falls back to the left panel, as does the jump made when no row
        // is ahead.
        panel = safePanels_[static_cast<std::size_t>(*row)].value_or(0);
    }
    // The pause starts only when a button was there to press, so a hidden one is pressed on the
    // first due frame it shows.
    if (engine::GameObject* jump = Shown(engine, kJumpButtons[panel])) {
        finger.Tap(engine, *jump);
        nextPress_ = now + kPressSeconds;
    }
}

void GlassPlayer::Watch(const GlassBrdgeHandler& bridge) {
    // Resizing keeps the sides already recorded and leaves new rows empty.
    safePanels_.resize(bridge.glassRows.size());
    for (std::size_t row = 0; row < bridge.glassRows.size(); ++row) {
        const GlassRow* glassRow = bridge.glassRows[row].get();
        if (glassRow == nullptr) {
            continue;
        }
        // Two panels at most, because there are just two jump buttons to choose from.
        for (std::size_t panel = 0; panel < glassRow->glasses.size() && panel < 2; ++panel) {
            const Break* glass = glassRow->glasses[panel].get();
            if (glass != nullptr && LooksGreen(*glass)) {
                safePanels_[row] = static_cast<int>(panel);
            }
        }
    }
}

std::optional<int> GlassPlayer::RowAhead(const GlassBrdgeHandler& bridge,
                                         const MoveAiOnGlass& player) {
    // Projecting on the bridge's direction ignores sideways offset. With the bridge along z and
    // the player at 4.2, a row at 4.5 is 0.3 ahead and counts as reached, while one at 7.5 is 3.3
    // ahead and is returned. The first match wins, so the rows must be listed from near to far.
    const engine::Vector3 along = bridge.rowsDistance.normalized();
    const engine::Vector3 standing = player.transform().position();
    for (std::size_t row = 0; row < bridge.glassRows.size(); ++row) {
        const GlassRow* glassRow = bridge.glassRows[row].get();
        if (glassRow != nullptr && engine::Vector3::Dot(glassRow->transform().position() - standing,
                                                        along) > kReachedMetres) {
            return static_cast<int>(row);
        }
    }
    return std::nullopt;
}

}  // namespace autoplay

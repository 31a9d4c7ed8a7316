/*
 * Runs the race by timing the doll's song from the moment the light turns green. Each tick updates
 * that moment first, then decides between pushing the stick forward and lifting the finger. The
 * careful style runs only on green with enough song left; the careless one skips both conditions.
 */
#include "app/autoplay/RacePlayer.h"

#include "app/autoplay/Shown.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Joystick.h"

namespace autoplay {

namespace {

// How early the bot stops before the song ends: well over a frame and a thumb's lift.
constexpr double kStopEarlySeconds = 0.4;
// The tap that started the race is let go before the thumb goes to the joystick.
constexpr double kThumbMoveSeconds = 0.2;
constexpr const char* kGreenLight = "Canvas/HUD/Green Light";

}  // namespace

void RacePlayer::Tick(engine::Engine& engine, Finger& finger) {
    if (startOverlay_.Handle(engine, finger)) {
        return;
    }
    const double now = engine.time().time();
    const bool green = Shown(engine, kGreenLight) != nullptr;
    // A phase begins when the light turns green, or on the first tick after the overlay, which may
    // find it green already.
    if (!startedAt_ || (green && !wasGreen_)) {
        greenSince_ = now;
    }
    if (!startedAt_) {
        startedAt_ = now;
    }
    // Stored before the early returns below, so a light that turned green during the thumb's pause
    // is not timed anew afterwards.
    wasGreen_ = green;
    if (now - *startedAt_ < kThumbMoveSeconds) {
        return;
    }

    const LevelManager_RedLight_Run* race = LevelManager_RedLight_Run::Instance();
    PlayerCharacter* player = race != nullptr ? race->player.get() : nullptr;
    engine::Joystick* stick = player != nullptr ? player->joystick.get() : nullptr;
    if (stick == nullptr) {
        return;
    }
    const bool run =
        style_ == AutoplayStyle::Careless || (green && SongLeft(engine) > kStopEarlySeconds);
    if (run) {
        finger.Steer(engine, *stick, {0.0F, 1.0F});
    } else {
        finger.Lift(engine);
    }
}

double RacePlayer::SongLeft(engine::Engine& engine) const {
    const RLightGLight_Handler* lights = RLightGLight_Handler::Instance();
    const engine::AudioSource* song = lights != nullptr ? lights->audioSource_.get() : nullptr;
    const engine::AudioClip* clip = song != nullptr ? song->clip.get() : nullptr;
    // Zero seconds left keeps the careful bot standing when the song can't be timed, and the pitch
    // check guards the division.
    if (clip == nullptr || song->pitch <= 0.0F) {
        return 0.0;
    }
    // A higher pitch shortens the phase: a 5 second clip at 1.25 lasts 4 seconds, so at 3.7
    // seconds only 0.3 remain and the bot has let go.
    const double phase = static_cast<double>(clip->length()) / static_cast<double>(song->pitch);
    return phase - (engine.time().time() - greenSince_);
}

}  // namespace autoplay

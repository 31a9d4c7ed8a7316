#pragma once

// The race's light cycle: green while the doll's song plays, red when it ends, a little faster
// each time; on red the runners freeze and a few are shot, and a player who moves is shot. The
// level's countdown runs from the first tap until the race ends.

#include <vector>

#include "gamekit/ComponentEvent.h"
#include "gamekit/Singleton.h"
#include "levels/common/AnimType.h"
#include "levels/common/GameState.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

class AiHolder;
class MoveAi;
class ShootingHolder;

class RLightGLight_Handler : public Singleton<RLightGLight_Handler> {
public:
    // Class-wide: one listener list shared by every handler.
    static inline ComponentEvent<> OnRedLightActivate;
    static inline ComponentEvent<> OnGreenLightActivate;
    // A moment before red, so a player watching the doll and the light can stop in time; red
    // itself comes when the song ends, as ever.
    static inline ComponentEvent<> OnRedLightWarning;

    float gameTimer = 60.0F;
    float timer = 0.0F;
    float timerStop = 0.0F;
    engine::Ref<AiHolder> aiHolder;
    engine::Ref<ShootingHolder> shootingHolder_;
    int aiCount = 0;
    engine::Ref<engine::GameObject> dollHead;
    engine::Ref<engine::AudioSource> audioSource_;
    std::vector<engine::Ref<engine::AudioClip>> shootClip;
    bool gamestart = false;
    bool isBullectImpact = true;
    // Entry 0 of each pool is the template its copies are made from.
    std::vector<engine::Ref<engine::ParticleSystem>> bullectImpact;
    std::vector<engine::Ref<engine::GameObject>> bloodImage;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void InitGame();

private:
    // One red phase: a few runners shot, then the song again, faster.
    engine::Routine EliminateMovingCharacters();
    // The countdown ran out: every runner still in play is shot, then the player.
    engine::Routine EliminateAllRemainingCharacters();

    void ShowLight(int index) const;
    // The light flashes and the doll starts to turn, from a moment before the song ends.
    void WarnOfRed();
    void SetRunners(AnimType animType) const;
    void ShootRunner(MoveAi& runner) const;
    void ShootPlayer() const;
    void ShowCountdown() const;
    void StopSong() const;
    float SongLength() const;

    bool warned_ = false;
};

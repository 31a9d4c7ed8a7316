/*
 * Runs the race on two clocks in Update: timer counts each green light up to timerStop, and
 * gameTimer counts the whole race down. Control passes through the race manager's gameState: Play
 * lets timer run, Paused means red and belongs to EliminateMovingCharacters until it sets Play
 * again, and Completed or Failed stops both clocks. When gameTimer runs out, Update sets Failed
 * and EliminateAllRemainingCharacters finishes the race. InitGame has to come first, as it
 * measures the song for timerStop and lets the countdown run.
 */
#include "levels/redlight/RLightGLight_Handler.h"

#include <cstddef>
#include <string>

#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/CountdownText.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/ShootingHolder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Text.h"

namespace {

// Below this a joystick is resting, not moving.
constexpr float kMoveThreshold = 0.1F;
// The pause between the song's stop and the first shot, in both elimination routines.
constexpr double kAimSeconds = 0.5;
constexpr double kRedLightSeconds = 3.0;
constexpr double kTimeOutShotSeconds = 0.1;
constexpr int kMostVictims = 3;
// Added to the song's pitch after each completed red light, so the steps add up rather than
// multiply: 1.0, 1.2, 1.4.
constexpr float kSongSpeedUp = 0.2F;
constexpr int kGreenLight = 0;
constexpr int kRedLight = 1;
// Long enough to see and let go of the stick; each flash of the light this long.
constexpr float kWarningSeconds = 0.8F;
constexpr float kFlashSeconds = 0.15F;

LevelManager_RedLight_Run* Race() {
    return LevelManager_RedLight_Run::Instance();
}

bool RaceIsOver(const LevelManager_RedLight_Run& race) {
    return race.gameState == GameState::Completed || race.gameState == GameState::Failed;
}

// Paused is the red light here, not the pause popup, which works through the time scale and leaves
// gameState alone.
bool StillRed() {
    const LevelManager_RedLight_Run* race = Race();
    return race != nullptr && race->gameState == GameState::Paused;
}

// Judges the stick, not the body: a deflection of 0.1 counts as moving, and a missing player never
// moves.
bool PlayerMoves(const LevelManager_RedLight_Run& race) {
    const PlayerCharacter* player = race.player.get();
    return player != nullptr && player->input.magnitude() >= kMoveThreshold;
}

}  // namespace

void RLightGLight_Handler::Operations(engine::OperationTable& table) {
    table.Add("InitGame", &RLightGLight_Handler::InitGame);
    table.Add("EliminateMovingCharacters", &RLightGLight_Handler::EliminateMovingCharacters);
    table.Add("EliminateAllRemainingCharacters",
              &RLightGLight_Handler::EliminateAllRemainingCharacters);
}

void RLightGLight_Handler::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("gameTimer", gameTimer);
    v.Field("timer", timer);
    v.Field("timerStop", timerStop);
    v.Field("aiHolder", aiHolder);
    v.Field("shootingHolder_", shootingHolder_);
    v.Field("aiCount", aiCount);
    v.Field("dollHead", dollHead);
    v.Field("audioSource_", audioSource_);
    v.Field("shootClip", shootClip);
    v.Field("gamestart", gamestart);
    v.Field("isBullectImpact", isBullectImpact);
    v.Field("bullectImpact", bullectImpact);
    v.Field("bloodImage", bloodImage);
}

// A missing aiHolder or shootingHolder_ is only reported; the helpers below check for them again
// and the race goes on.
void RLightGLight_Handler::InitGame() {
    if (!aiHolder) {
        engine::Log::Error("RLightGLight_Handler: no aiHolder; the race runs without runners");
    }
    if (!shootingHolder_) {
        engine::Log::Error("RLightGLight_Handler: no shootingHolder_; nobody can be shot");
    }
    // Has to be set before Update next runs in Play: with timerStop still at its default 0, the
    // first frame would already turn the light red.
    timerStop = SongLength();
    ShowLight(kGreenLight);
    LevelManager_RedLight_Run* race = Race();
    if (race != nullptr) {
        race->gameState = GameState::Play;
    }
    if (engine::AudioSource* song = audioSource_.get()) {
        song->Play();
    }
    const CanvasManagaer_RedLight* screens =
        race != nullptr ? race->canvasManagaer_RedLight.get() : nullptr;
    if (screens != nullptr) {
        if (engine::GameObject* guide = screens->guide.get()) {
            guide->SetActive(true);
        }
    }
    SetRunners(AnimType::Walk);
    // Until this is set, Update leaves a positive gameTimer untouched.
    gamestart = true;
}

void RLightGLight_Handler::Update() {
    LevelManager_RedLight_Run* race = Race();
    if (race == nullptr) {
        return;
    }
    const float frame = time().deltaTime();
    if (race->gameState == GameState::Play) {
        timer += frame;
        // Listeners hear of red while gameState is still Play. The state turns Paused before the
        // routine is started, because the routine gives up its return to green when it finds
        // anything else.
        if (timer > timerStop) {
            warned_ = false;
            OnRedLightActivate.Invoke();
            timer = 0.0F;
            race->gameState = GameState::Paused;
            StartRoutine("EliminateMovingCharacters");
            SetRunners(AnimType::Idle);
        } else if (timer > timerStop - kWarningSeconds) {
            // Reached in the last 0.8 s of green: with a timerStop of 6 s, from 5.2 s on.
            WarnOfRed();
        }
    } else if (race->gameState == GameState::Paused && PlayerMoves(*race) &&
               time().timeScale() > 0.0F) {
        // A paused game judges no one: the stick may still be held under the pause popup.
        ShootPlayer();
        // Sets the state to Failed, so this branch isn't entered again and the player is shot only
        // once.
        race->LevelFailed();
    }
    // Also catches a loss from just above, so the countdown stops in the same frame.
    if (RaceIsOver(*race)) {
        return;
    }
    if (gameTimer > 0.0F && gamestart) {
        // The countdown runs through red lights too. The last step may go below zero: 0.01 s left
        // and a 0.016 s frame give -0.006, shown as 00:00, and the next frame takes the branch
        // that loses the race.
        gameTimer -= frame;
        ShowCountdown();
    } else if (gameTimer <= 0.0F) {
        if (!gamestart) {
            engine::Log::Error("RLightGLight_Handler: gameTimer is " + std::to_string(gameTimer) +
                               " before the race has started; the race is lost at once");
        }
        // Set before the routine starts, so later frames return at RaceIsOver and don't start it
        // again. A red phase still waiting finds the state no longer Paused and doesn't turn
        // green.
        race->gameState = GameState::Failed;
        StartRoutine("EliminateAllRemainingCharacters");
    }
}

engine::Routine RLightGLight_Handler::EliminateMovingCharacters() {
    ShowLight(kRedLight);
    if (engine::GameObject* head = dollHead.get()) {
        // Clears the head's own turn, so that it faces as its parent does.
        head->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    co_await engine::NextFrame();
    StopSong();
    co_await engine::WaitForSeconds(kAimSeconds);

    // The integer Range leaves out its upper end, as the index pick below also relies on; hence
    // the + 1 for one to three shots.
    const int victims = engine::Random::Range(1, kMostVictims + 1);
    for (int shot = 0; shot < victims; ++shot) {
        // Fetched anew for each shot, since the list can change during the frame waited between
        // shots, for instance when a runner crosses the finish.
        AiHolder* runners = aiHolder.get();
        // The last runner standing is left for the time-out.
        if (runners == nullptr || runners->aiCharacters.size() <= 1) {
            break;
        }
        auto& inPlay = runners->aiCharacters;
        const int pick = engine::Random::Range(0, static_cast<int>(inPlay.size()));
        // Copied, not referenced: the erase that follows shifts the elements, and a reference
        // would then name another runner or none.
        const engine::Ref<MoveAi> victim = inPlay[static_cast<std::size_t>(pick)];
        inPlay.erase(inPlay.begin() + pick);
        // A victim that no longer exists still uses up one of the shots.
        if (MoveAi* runner = victim.get()) {
            ShootRunner(*runner);
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kRedLightSeconds);

    // The race may have been won or lost while the light was red; then it stays red.
    if (!StillRed()) {
        co_return;
    }
    if (engine::AudioSource* song = audioSource_.get()) {
        song->Play();
    }
    // Green is announced a frame before the lamp, the runners and gameState follow. During that
    // frame the state is still Paused, so a player who moves can still be shot.
    OnGreenLightActivate.Invoke();
    if (engine::AudioSource* song = audioSource_.get()) {
        // A faster song is a shorter green light: a 6 s clip raised from pitch 1.0 to 1.2 gives 6
        // / 1.2 = 5 s.
        song->pitch += kSongSpeedUp;
        // Guards the division: zero has no result, and a negative pitch would give a negative
        // length that timer passes at once.
        if (song->pitch > 0.0F) {
            timerStop = SongLength() / song->pitch;
        } else {
            engine::Log::Error("RLightGLight_Handler: the song's pitch is " +
                               std::to_string(song->pitch) +
                               "; the green light lasts the clip's length");
            timerStop = SongLength();
        }
    }
    co_await engine::NextFrame();
    // And also in that one frame: a race that has ended does not turn green again.
    if (!StillRed()) {
        co_return;
    }
    ShowLight(kGreenLight);
    // Race() needs no check here: StillRed has just found it, and nothing is awaited in between.
    Race()->gameState = GameState::Play;
    SetRunners(AnimType::Walk);
}

engine::Routine RLightGLight_Handler::EliminateAllRemainingCharacters() {
    ShowLight(kRedLight);
    SetRunners(AnimType::Idle);
    co_await engine::NextFrame();
    StopSong();
    // Invoked whatever the light was, so listeners hear red a second time if the countdown ends
    // during a red light.
    OnRedLightActivate.Invoke();
    co_await engine::WaitForSeconds(kAimSeconds);

    // Front of the list first, the player last.
    while (true) {
        const AiHolder* runners = aiHolder.get();
        // The way out of the loop: with no holder or nobody left on the list, the player's turn
        // has come.
        if (runners == nullptr || runners->aiCharacters.empty()) {
            ShootPlayer();
            if (LevelManager_RedLight_Run* race = Race()) {
                race->LevelFailed();
            }
            co_return;
        }
        co_await engine::NextFrame();
        AiHolder* left = aiHolder.get();
        // The list may have emptied during the awaited frame; going round again leads to the
        // player's shot above.
        if (left == nullptr || left->aiCharacters.empty()) {
            continue;
        }
        const engine::Ref<MoveAi> victim = left->aiCharacters.front();
        left->aiCharacters.erase(left->aiCharacters.begin());
        if (MoveAi* runner = victim.get()) {
            ShootRunner(*runner);
        }
        co_await engine::WaitForSeconds(kTimeOutShotSeconds);
    }
}

void RLightGLight_Handler::WarnOfRed() {
    // Update comes here every frame of the warning, but listeners are called once; warned_ is
    // cleared when red arrives.
    if (!warned_) {
        warned_ = true;
        OnRedLightWarning.Invoke();
    }
    const float into = timer - (timerStop - kWarningSeconds);
    // Even steps show red and odd ones green, starting with red: 0.2 s into the warning, 0.2 /
    // 0.15 cuts to 1, so green.
    ShowLight(static_cast<int>(into / kFlashSeconds) % 2 == 0 ? kRedLight : kGreenLight);
}

void RLightGLight_Handler::ShowLight(int index) const {
    const LevelManager_RedLight_Run* race = Race();
    if (race == nullptr) {
        return;
    }
    if (CanvasManagaer_RedLight* screens = race->canvasManagaer_RedLight.get()) {
        screens->ChangeLight(index);
    }
}

void RLightGLight_Handler::SetRunners(AnimType animType) const {
    // Reaches only the runners still on the list; those shot or across the line are left as they
    // are.
    if (AiHolder* runners = aiHolder.get()) {
        runners->ChangeAiCharactersState(animType);
    }
}

void RLightGLight_Handler::ShootRunner(MoveAi& runner) const {
    if (ShootingHolder* shooter = shootingHolder_.get()) {
        shooter->ShootTarget(runner);
    }
}

void RLightGLight_Handler::ShootPlayer() const {
    const LevelManager_RedLight_Run* race = Race();
    PlayerCharacter* player = race != nullptr ? race->player.get() : nullptr;
    ShootingHolder* shooter = shootingHolder_.get();
    // Only the shot is skipped: both callers go on to LevelFailed, so the race is lost all the
    // same.
    if (player == nullptr || shooter == nullptr) {
        engine::Log::Error(
            "RLightGLight_Handler: the player can't be shot without a player and "
            "a shootingHolder_");
        return;
    }
    shooter->ShootUnassignedtarget(player->gameObject());
}

void RLightGLight_Handler::ShowCountdown() const {
    const LevelManager_RedLight_Run* race = Race();
    const CanvasManagaer_RedLight* screens =
        race != nullptr ? race->canvasManagaer_RedLight.get() : nullptr;
    engine::Text* label = screens != nullptr ? screens->counterTime.get() : nullptr;
    // A missing canvas or label is passed over without a log entry, as this runs in every frame of
    // the countdown.
    if (label != nullptr) {
        label->text = CountdownText(gameTimer);
    }
}

void RLightGLight_Handler::StopSong() const {
    if (engine::AudioSource* song = audioSource_.get()) {
        song->Stop();
    }
}

// Seconds at pitch 1.
float RLightGLight_Handler::SongLength() const {
    const engine::AudioSource* song = audioSource_.get();
    const engine::AudioClip* clip = song != nullptr ? song->clip.get() : nullptr;
    if (clip == nullptr) {
        engine::Log::Error(
            "RLightGLight_Handler: audioSource_ has no song; the light turns red "
            "at once");
        // With timerStop at 0, the first frame that takes any time at all passes it.
        return 0.0F;
    }
    return clip->length();
}

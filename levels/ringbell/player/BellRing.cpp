/*
 * Carries one bell from the player's approach to the showing of the next target. TriggerEnter
 * offers the button and leaves this bell with the HUD; MovePlayerToPosition locks the controls,
 * walks the player over and starts the ring; OnRingBellFinish, due kFinishDelay later, counts the
 * bell, frees the player and undoes the close framing. The work is spread over many frames, so
 * each stage fetches the managers anew and copes with their absence.
 */
#include "levels/ringbell/player/BellRing.h"

#include "levels/common/CameraManager.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Collider.h"

namespace {

// The walk-up to the door covers its whole way in a quarter of a second.
constexpr float kWalkUpRate = 4.0F;
constexpr float kHeatFillSeconds = 2.0F;

void SetArrowShown(bool shown) {
    GameManager* gm = GameManager::GM.get();
    if (DirectionalArrowScript* arrow = gm != nullptr ? gm->directionalArrow.get() : nullptr) {
        arrow->gameObject().SetActive(shown);
    }
}

void SetRingButtonShown(bool shown) {
    CanvasManager* hud = CanvasManager::CM.get();
    if (engine::GameObject* button = hud != nullptr ? hud->ringBell.get() : nullptr) {
        button->SetActive(shown);
    }
}

void SetControlsLocked(PlayerCharacter& player, bool locked) {
    player.lockMovement = locked;
    player.lockRotation = locked;
}

}  // namespace

void BellRing::Operations(engine::OperationTable& table) {
    table.Add("TriggerEnter", &BellRing::TriggerEnter);
    table.Add("TriggerExit", &BellRing::TriggerExit);
    table.Add("MovePlayerToPosition", &BellRing::MovePlayerToPosition);
    table.Add("OnRingBellFinish", &BellRing::OnRingBellFinish);
}

void BellRing::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_AI", _AI);
    v.Field("patticleEffect", patticleEffect);
    v.Field("bellTrigger", bellTrigger);
    v.Field("audioSource", audioSource);
}

void BellRing::TriggerEnter() {
    SetRingButtonShown(true);
    SetArrowShown(false);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        // The HUD keeps one bell at a time, so the one entered last replaces any earlier one.
        hud->ringBellRef = this;
    }
    if (engine::GameObject* marker = patticleEffect.get()) {
        marker->SetActive(false);
    }
}

// Reverses what TriggerEnter showed and hid, but leaves ringBellRef as it is.
void BellRing::TriggerExit() {
    SetRingButtonShown(false);
    SetArrowShown(true);
    if (engine::GameObject* marker = patticleEffect.get()) {
        marker->SetActive(true);
    }
}

engine::Routine BellRing::MovePlayerToPosition() {
    GameManager* gm = GameManager::GM.get();
    PlayerCharacter* player = gm != nullptr ? gm->playerAnimator.get() : nullptr;
    if (player == nullptr) {
        engine::Log::Error("BellRing on " + gameObject().name() + ": no player to ring the bell");
        co_return;
    }
    // The walk lasts several frames, in which the player may be destroyed. The handle then
    // compares equal to null, where the plain pointer would dangle, so it is tested after each
    // wait.
    const engine::Ref<PlayerCharacter> ringer = player;
    if (engine::Collider* trigger = bellTrigger.get()) {
        // Off before the first wait, so this volume cannot offer the bell again during the walk;
        // no later step here turns it back on.
        trigger->SetEnabled(false);
    }
    CanvasManager* hud = CanvasManager::CM.get();
    if (MassageBox* message = hud != nullptr ? hud->massageBox.get() : nullptr) {
        message->DisableMassage();
    }
    SetArrowShown(false);
    // The lock holds until OnRingBellFinish, so the player's own steering does not pull against
    // the walk.
    SetControlsLocked(*player, true);
    FrameTheRing(true);
    if (engine::GameObject* marker = patticleEffect.get()) {
        marker->SetActive(false);
    }
    co_await engine::EndOfFrame{};

    if (ringer == nullptr) {
        co_return;
    }
    engine::Transform& walker = ringer->transform();
    const engine::Vector3 bell = transform().position();
    const engine::Vector3 startPosition = walker.position();
    // Only x and z come from the bell; keeping the player's own y stops the walk from lifting them
    // to the bell's height.
    const engine::Vector3 goalPosition{bell.x, startPosition.y, bell.z};
    const engine::Quaternion startRotation = walker.rotation();
    const engine::Quaternion goalRotation = transform().rotation();
    hud = CanvasManager::CM.get();
    if (FadeEffect* fade = hud != nullptr ? hud->fadeEffect.get() : nullptr) {
        fade->FadeOut();
    }
    float t = 0.0F;
    // The test uses the t of the pass before, and the clamp makes the last pass end at the goal:
    // with frames of 0.1 s, t runs 0.4, 0.8, 1.2 and along runs 0.4, 0.8, 1.
    while (t <= 1.0F) {
        t += kWalkUpRate * time().deltaTime();
        const float along = engine::Mathf::Clamp01(t);
        walker.SetPositionAndRotation(
            startPosition + (goalPosition - startPosition) * along,
            engine::Quaternion::Slerp(startRotation, goalRotation, along));
        co_await engine::EndOfFrame{};
        if (ringer == nullptr) {
            co_return;
        }
    }

    ringer->RingBellTrigger();
    if (engine::AudioSource* chime = audioSource.get()) {
        chime->PlayDelayed(kChimeDelay);
    }
    // Both delays count from the same moment: the chime sounds after 1 second and the finish
    // follows at 2.18. The method is given by name, so renaming it means changing this string and
    // the entry in Operations.
    Invoke("OnRingBellFinish", kFinishDelay);
}

// Brings the follow camera close or puts it back. The transposer that was changed is kept in
// framed_, so the way back reaches the same one even if the rig has another camera by then. Going
// back writes 1, whatever the framing was before, and then clears the handle.
void BellRing::FrameTheRing(bool close) {
    // How near the ring's framing brings the camera, as a share of its usual offset.
    constexpr float kRingFraming = 0.55F;
    if (!close) {
        if (engine::FramingTransposer* body = framed_.get()) {
            body->framing = 1.0F;
        }
        framed_.Reset();
        return;
    }
    const GameManager* gm = GameManager::GM.get();
    const CameraManager* rig = gm != nullptr ? gm->cameraManager.get() : nullptr;
    const engine::VirtualCamera* follow = rig != nullptr ? rig->normelCam.get() : nullptr;
    framed_ = follow != nullptr ? follow->transposer() : nullptr;
    if (engine::FramingTransposer* body = framed_.get()) {
        body->framing = kRingFraming;
    }
}

// HUD, objectives, player and neighbour are checked apart, so without a HUD the bell is still
// counted and the player still freed. Only the heat bar needs both the HUD and the objectives.
void BellRing::OnRingBellFinish() {
    FrameTheRing(false);
    CanvasManager* hud = CanvasManager::CM.get();
    if (hud != nullptr) {
        if (MassageBox* message = hud->massageBox.get()) {
            message->ShowMassage("Hide for a while");
        }
        hud->UpdateBellStatus(1);
    }
    GameManager* gm = GameManager::GM.get();
    LevelManager* objectives = gm != nullptr ? gm->LM.get() : nullptr;
    if (objectives != nullptr) {
        objectives->UpdateBellState();
        LevelProgress* heat = hud != nullptr ? hud->levelProgress.get() : nullptr;
        // Each ring passes on an equal share of the bar: with bellObjective at 4 that is 0.25. The
        // test also keeps the division away from zero.
        if (heat != nullptr && objectives->bellObjective > 0) {
            heat->UpdateProgress(1.0F / static_cast<float>(objectives->bellObjective),
                                 kHeatFillSeconds, true);
        }
    }
    if (PlayerCharacter* player = gm != nullptr ? gm->playerAnimator.get() : nullptr) {
        SetControlsLocked(*player, false);
    }
    if (FollowAI* neighbour = _AI.get()) {
        neighbour->gameObject().SetActive(true);
    }
    if (objectives != nullptr) {
        StartRoutine(NextTargetLater(objectives, kNextTargetDelay));
    }
}

// The street's next target, on this bell's time: held by handle, so a street torn down in
// the meantime is not touched.
engine::Routine BellRing::NextTargetLater(engine::Ref<LevelManager> objectives, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (LevelManager* levelManager = objectives.get()) {
        levelManager->ShowCurrentTarget();
    }
}

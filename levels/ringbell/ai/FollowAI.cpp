/*
 * Moves a character from waypoint to waypoint and reports a catch when it touches the player.
 * Awake picks a skin, Start resolves the first waypoint from target, and each FixedUpdate tests
 * for arrival, then either waits or walks. On arrival InitAI copies the point's speed, wait and
 * animation before target and targetWaypoint move on together, so preWaypoint is the point whose
 * orders are being carried out. While stopAi is set, or target or waypoint is missing, FixedUpdate
 * does nothing.
 */
#include "levels/ringbell/ai/FollowAI.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/ai/AiAudioManager.h"
#include "levels/ringbell/ai/VehicleWaypoint.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/physics/Collider.h"

// The hashes are ready before the first start: a catch may ask for a pose in the frame the
// officer is switched on.
FollowAI::FollowAI()
    : WalkID(engine::Animator::StringToHash("Walk")),
      IdleID(engine::Animator::StringToHash("Idle")),
      AngryIdleID(engine::Animator::StringToHash("AngryIdle")) {
}

void FollowAI::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("animator", animator);
    v.Field("fieldOfView", fieldOfView);
    v.Field("movementSpeed", movementSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("stopAi", stopAi);
    v.Field("waitTime", waitTime);
    v.Field("target", target);
    v.Field("canInit", canInit);
    v.Field("aiAudio", aiAudio);
    v.Field("skins", skins);
}

void FollowAI::Awake() {
    if (skins.empty()) {
        return;
    }
    // Indexing with pick relies on Range leaving out its upper bound: 3 skins give 0, 1 or 2.
    const auto pick =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(skins.size())));
    engine::GameObject* skin = skins[pick].get();
    if (skin == nullptr) {
        engine::Log::Error("FollowAI on " + gameObject().name() + ": skin " + std::to_string(pick) +
                           " is not set");
        return;
    }
    // Only the picked skin is touched; the others aren't switched off. Its name becomes gender,
    // which AiAudioManager compares with "Male".
    skin->SetActive(true);
    gender = skin->name();
}

void FollowAI::Start() {
    if (engine::Transform* point = target.get()) {
        targetWaypoint = point->GetComponent<VehicleWaypoint>();
        if (!targetWaypoint) {
            engine::Log::Error("FollowAI on " + gameObject().name() + ": target " +
                               point->gameObject().name() + " is not a waypoint");
        }
    }
}

void FollowAI::FixedUpdate() {
    engine::Transform* point = target.get();
    VehicleWaypoint* waypoint = targetWaypoint.get();
    if (point == nullptr || waypoint == nullptr || stopAi) {
        return;
    }
    const float radius = waypoint->radius;
    // Comparing squares spares the square root: with a radius of 2, the point is reached at a
    // squared distance of 4 or less.
    if ((transform().position() - point->position()).sqrMagnitude() <= radius * radius) {
        preWaypoint = waypoint;
        InitAI();
        VehicleWaypoint* next = waypoint->nextPoint.get();
        if (next == nullptr) {
            // At the end of the chain target stays on this point, so it is reached again every
            // tick; canInit stops InitAI from restarting its animation and cone each time.
            canInit = false;
            return;
        }
        target = &next->transform();
        targetWaypoint = next;
    }
    const float step = time().deltaTime();
    if (waitTime > 0.0F) {
        waitTime -= step;
        // The target has already moved on, so the animation comes from preWaypoint. It fires once:
        // 0.05 s in steps of 0.02 falls to -0.01 on the third tick, and walking starts on the
        // next.
        if (waitTime < 0.0F && preWaypoint) {
            SetAnimation(preWaypoint->afterWaitAnimType);
        }
        return;
    }
    Walk(step);
}

void FollowAI::Walk(float step) {
    const engine::Vector3 goal = target->position();
    engine::Transform& self = transform();
    const engine::Vector3 here = self.position();
    self.SetPosition(engine::Vector3::MoveTowards(here, goal, step * movementSpeed));
    // Height is left out of the heading so the character stays upright, though the move above
    // includes it.
    const engine::Vector3 heading{goal.x - here.x, 0.0F, goal.z - here.z};
    if (heading.sqrMagnitude() > 0.0F) {
        // A step of 0.02 and a rotationSpeed of 5 turn it a tenth of the remaining angle per tick.
        self.SetRotation(engine::Quaternion::Slerp(
            self.rotation(), engine::Quaternion::LookRotation(heading), step * rotationSpeed));
    }
}

void FollowAI::InitAI() {
    if (!canInit) {
        return;
    }
    VehicleWaypoint* point = preWaypoint.get();
    // If no point has been reached so far, the one being headed for is used.
    if (point == nullptr) {
        point = target ? target->GetComponent<VehicleWaypoint>() : nullptr;
        if (point == nullptr) {
            return;
        }
        preWaypoint = point;
    }
    if (point->radarState) {
        if (fieldOfView) {
            StartRoutine(EnableWithDelay(fieldOfView, 1.0F, true));
        } else {
            engine::Log::Error("FollowAI on " + gameObject().name() +
                               ": a radar point needs a view cone (fieldOfView)");
        }
    }
    movementSpeed = point->speed;
    waitTime = point->waitTime;
    SetAnimation(point->animType);
}

void FollowAI::SetAnimation(AnimType animType) {
    int trigger = 0;
    switch (animType) {
        case AnimType::Walk:
            trigger = WalkID;
            break;
        case AnimType::Idle:
            trigger = IdleID;
            break;
        case AnimType::AngryIdle:
            trigger = AngryIdleID;
            break;
        default:
            return;
    }
    if (engine::Animator* animation = animator.get()) {
        animation->SetTrigger(trigger);
    }
}

// The object is taken by value because the coroutine outlives the call, and it is looked up only
// after the wait in case it is gone by then.
engine::Routine FollowAI::EnableWithDelay(engine::Ref<engine::GameObject> object, float delayTime,
                                          bool activeState) {
    co_await engine::WaitForSeconds(delayTime);
    if (engine::GameObject* switched = object.get()) {
        switched->SetActive(activeState);
    }
}

void FollowAI::OnTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::GM.get();
    // Requiring Start means a caught player isn't caught again: PlayerDetected stores LevelFailed,
    // and later contacts return here.
    if (!other.CompareTag("Player") || gm == nullptr ||
        gm->gameState != GameManager::GameState::Start) {
        return;
    }
    stopAi = true;
    if (engine::GameObject* cone = fieldOfView.get()) {
        cone->SetActive(false);
    }
    if (LevelManager* objectives = gm->LM.get()) {
        objectives->PlayerDetected(*this);
    }
}

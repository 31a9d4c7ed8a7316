/*
 * Carries out shots at runners and at the player, using the beams in shootingPoints as a pool in
 * which a drawn beam is taken. ShootTarget starts a routine that waits for a free beam, grows it
 * over several frames, then plays the sound, triggers the death and places the effects.
 * ShootUnassignedtarget does its work in one call with the last beam and leaves only the hiding to
 * a delayed call. Hit effects come from pools held by the race handler, where a hidden object is
 * free for reuse.
 */
#include "levels/redlight/runners/ShootingHolder.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/PlayerConfig.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/TextMesh.h"

using engine::Vector3;

namespace {

// Shots aim at chest height, whatever the target's own height.
constexpr float kAimHeight = 1.0F;
// The beam covers the way to its target in 1/8 s.
constexpr float kBeamSpeed = 8.0F;
constexpr double kBeamShownAfterHit = 1.0;
constexpr double kPlayerBeamShown = 0.2;

// Replaces only the height: a target at (3, 0.2, 7) is aimed at as (3, 1, 7).
Vector3 AimAt(Vector3 position) {
    return {position.x, kAimHeight, position.z};
}

// A line that does not use world space stores its points relative to its own transform, so world
// points are converted before they are set.
Vector3 InBeamSpace(const engine::LineRenderer& beam, Vector3 world) {
    return beam.useWorldSpace ? world : beam.transform().InverseTransformPoint(world);
}

bool Drawn(const engine::LineRenderer& beam) {
    return beam.isActiveAndEnabled();
}

// Starts the beam at its own muzzle and shows it; its end stays where the last shot left it.
void Raise(engine::LineRenderer& beam) {
    if (beam.positionCount() < 2) {
        beam.SetPositionCount(2);
    }
    beam.SetPosition(0, InBeamSpace(beam, beam.transform().position()));
    beam.SetEnabled(true);
}

// These two overloads let FreeOrNew treat pools of objects and pools of components alike.
engine::GameObject& ObjectOf(engine::GameObject& object) {
    return object;
}

engine::GameObject& ObjectOf(engine::Component& component) {
    return component.gameObject();
}

template <class T>
engine::Ref<T> EntryOf(engine::GameObject& copy) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return copy;
    } else {
        return copy.GetComponent<T>();
    }
}

// The first entry of the pool whose object is hidden, or else a new copy of entry 0.
template <class T>
engine::GameObject* FreeOrNew(std::vector<engine::Ref<T>>& pool, std::string_view poolName) {
    // Finding an entry does not reserve it; the caller has to activate it before asking again, or
    // it is handed out twice.
    for (const engine::Ref<T>& entry : pool) {
        if (T* each = entry.get(); each != nullptr && !ObjectOf(*each).activeSelf()) {
            return &ObjectOf(*each);
        }
    }
    // Entry 0 is the model for copies, so an empty pool or an empty first entry leaves nothing to
    // grow from, even if later entries exist.
    T* original = pool.empty() ? nullptr : pool.front().get();
    if (original == nullptr) {
        engine::Log::Error("ShootingHolder: RLightGLight_Handler." + std::string(poolName) +
                           " has no entry 0 to copy; the shot leaves none");
        return nullptr;
    }
    engine::GameObject& source = ObjectOf(*original);
    engine::GameObject& copy = source.engine().Instantiate(source, source.transform().parent());
    // Kept in the pool, so the copy can be reused once it is hidden.
    pool.push_back(EntryOf<T>(copy));
    return &copy;
}

}  // namespace

void ShootingHolder::Operations(engine::OperationTable& table) {
    table.Add("DisableLineRenderer", &ShootingHolder::DisableLineRenderer);
    table.Add("GetPlacementsInList", &ShootingHolder::GetPlacementsInList);
}

void ShootingHolder::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("shootingPoints", shootingPoints);
}

void ShootingHolder::ShootTarget(MoveAi& target) {
    StartRoutine(ShootAtTarget(target));
}

engine::Routine ShootingHolder::ShootAtTarget(engine::Ref<MoveAi> target) {
    co_await engine::NextFrame();
    if (shootingPoints.empty()) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": ShootingHolder has no beams; the shot lands without one");
    }
    // The last beam is kept for the player, unless it is the only one.
    const int runnerBeams = std::max(1, static_cast<int>(shootingPoints.size()) - 1);
    // With five beams the draw covers 0 to 3 and index 4 is the player's; with one or none, max
    // gives 1 and the draw is 0.
    int chosen = engine::Random::Range(0, runnerBeams);
    // Nothing suspends between a passed check and Raise, so two shots on the same frame cannot
    // take the same beam.
    while (BeamBusy(chosen)) {
        chosen = engine::Random::Range(0, runnerBeams);
        co_await engine::NextFrame();
    }
    // Looked up only now because the runner may have gone during the wait for a beam.
    const MoveAi* aimed = target.get();
    if (aimed == nullptr) {
        co_return;
    }
    // Taken once, so beam, sound and effects keep to this point even if the runner moves on.
    const Vector3 aim = AimAt(aimed->transform().position());
    const engine::Ref<engine::LineRenderer> beam = BeamAt(chosen);
    if (engine::LineRenderer* line = beam.get()) {
        Raise(*line);
    }

    float progress = 0.0F;
    while (true) {
        progress += time().deltaTime() * kBeamSpeed;
        co_await engine::NextFrame();
        if (engine::LineRenderer* line = beam.get()) {
            // Each step starts from the end reached so far, so the growth is not linear: at 1/32 s
            // a frame the fractions are 0.25, 0.5, 0.75 and 1, leaving 75 %, 37.5 %, about 9 % and
            // 0 % of the way. The final fraction of 1 lands exactly on the aim.
            line->SetPosition(1, Vector3::Lerp(line->GetPosition(1), InBeamSpace(*line, aim),
                                               std::min(progress, 1.0F)));
        }
        if (progress >= 1.0F) {
            break;
        }
    }

    PlayGunshot(aim);
    if (MoveAi* hit = target.get()) {
        hit->SetAnimation(AnimType::Death);
    }
    SpawnHitEffects(aim);
    // The beam stays enabled, and so busy, for this whole time.
    co_await engine::WaitForSeconds(kBeamShownAfterHit);
    if (engine::LineRenderer* line = beam.get()) {
        line->SetEnabled(false);
    }
}

void ShootingHolder::ShootUnassignedtarget(engine::GameObject& target) {
    const Vector3 hit = AimAt(target.transform().position());
    engine::LineRenderer* beam = shootingPoints.empty() ? nullptr : shootingPoints.back().get();
    if (beam != nullptr) {
        Raise(*beam);
        beam->SetPosition(1, InBeamSpace(*beam, hit));
    } else {
        engine::Log::Error(transform().HierarchyPath() +
                           ": ShootingHolder has no last beam for the player; the shot lands "
                           "without one");
    }
    PlayGunshot(hit);
    SpawnHitEffects(hit);
    MarkPlayerEliminated(target);
    // Called by name, so the string must match the one registered in Operations.
    Invoke("DisableLineRenderer", kPlayerBeamShown);
}

void ShootingHolder::MarkPlayerEliminated(engine::GameObject& player) {
    const PlayerConfig* config = player.GetComponent<PlayerConfig>();
    if (config == nullptr) {
        engine::Log::Error("ShootingHolder: " + player.transform().HierarchyPath() +
                           " has no PlayerConfig; the player gets no Eliminated label");
        return;
    }
    engine::TextMesh* title = config->nameTitle.get();
    if (title == nullptr) {
        return;
    }
    title->text = "Eliminated \n 456";
    // Left behind where the player stood, so it stays put while the body falls.
    engine::Transform& label = title->transform();
    label.SetParent(nullptr);
    const Vector3 at = player.transform().position();
    label.SetPosition({at.x, label.position().y, at.z});
    title->color = engine::Color::red();
}

void ShootingHolder::DisableLineRenderer() {
    // Hiding a beam also frees it, since BeamBusy goes by whether it is drawn.
    for (const engine::Ref<engine::LineRenderer>& beam : shootingPoints) {
        if (engine::LineRenderer* line = beam.get()) {
            line->SetEnabled(false);
        }
    }
}

void ShootingHolder::GetPlacementsInList() {
    // Rebuilds the list in child order, so the last child with a beam supplies the player's; of
    // four children where the second has none, three entries remain.
    shootingPoints.clear();
    for (const engine::Transform* child : transform().children()) {
        auto* beam = child->gameObject().GetComponentInChildren<engine::LineRenderer>(
            engine::IncludeInactive::Yes);
        if (beam == nullptr) {
            engine::Log::Warning(transform().HierarchyPath() +
                                 ": ShootingHolder: " + child->HierarchyPath() + " has no beam");
            continue;
        }
        // A beam left enabled would count as busy and keep runner shots waiting.
        beam->SetEnabled(false);
        shootingPoints.emplace_back(beam);
    }
}

engine::Ref<engine::LineRenderer> ShootingHolder::BeamAt(int index) const {
    const auto slot = static_cast<std::size_t>(index);
    if (slot < shootingPoints.size() && shootingPoints[slot]) {
        return shootingPoints[slot];
    }
    // An empty list was already reported by ShootAtTarget, so only an empty slot is logged.
    if (!shootingPoints.empty()) {
        engine::Log::Error(transform().HierarchyPath() + ": ShootingHolder.shootingPoints[" +
                           std::to_string(index) + "] is empty; the shot lands without a beam");
    }
    return nullptr;
}

bool ShootingHolder::BeamBusy(int index) const {
    const auto slot = static_cast<std::size_t>(index);
    const engine::LineRenderer* beam =
        slot < shootingPoints.size() ? shootingPoints[slot].get() : nullptr;
    // A missing beam counts as free; otherwise the wait in ShootAtTarget might never end.
    return beam != nullptr && Drawn(*beam);
}

void ShootingHolder::PlayGunshot(Vector3 at) const {
    const RLightGLight_Handler* race = RLightGLight_Handler::Instance();
    if (race == nullptr || race->shootClip.empty()) {
        engine::Log::Warning(transform().HierarchyPath() +
                             ": RLightGLight_Handler has no shootClip; the shot is silent");
        return;
    }
    const auto chosen = static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(race->shootClip.size())));
    engine::AudioSource::PlayClipAtPoint(race->shootClip[chosen], at);
}

void ShootingHolder::SpawnHitEffects(Vector3 at) const {
    RLightGLight_Handler* race = RLightGLight_Handler::Instance();
    if (race == nullptr) {
        return;
    }
    // The switch governs the impact alone; the blood below does not depend on it.
    if (race->isBullectImpact) {
        if (engine::GameObject* impact = FreeOrNew(race->bullectImpact, "bullectImpact")) {
            impact->transform().SetPosition(at);
            impact->SetActive(true);
        }
    }
    if (engine::GameObject* splat = FreeOrNew(race->bloodImage, "bloodImage")) {
        // On the ground where it lies, under the hit.
        engine::Transform& place = splat->transform();
        place.SetPosition({at.x, place.position().y, at.z});
        splat->SetActive(true);
    }
}

/*
 * Passes what happens at a level's finish to the FinishRules found in the scene, and hands out end
 * positions. A trigger entry goes to the finish-line or the stop-line rule, as `isFinishPoint`
 * says, while the exit is reported through DectectPlayer. GetEndPositionsInList fills the list
 * that GetRandomPosition draws from, so it must not run again halfway through the handing out
 * unless every position is to be available anew.
 */
#include "levels/common/FinishPoint.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/Collider.h"

void FinishPoint::Operations(engine::OperationTable& table) {
    table.Add("ActivateFinishPosition", &FinishPoint::ActivateFinishPosition);
    table.Add("DectectPlayer", &FinishPoint::DectectPlayer);
    table.Add("GetEndPositionsInList", &FinishPoint::GetEndPositionsInList);
}

void FinishPoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("finishEffect", finishEffect);
    v.Field("finishTrigger", finishTrigger);
    v.Field("endPointHolder", endPointHolder);
    v.Field("endPositions", endPositions);
    v.Field("isFinishPoint", isFinishPoint);
}

void FinishPoint::OnTriggerEnter(engine::Collider& other) {
    if (isFinishPoint) {
        FinishLine(other);
    } else {
        StopLine(other);
    }
}

void FinishPoint::FinishLine(engine::Collider& other) {
    // Without rules in the scene a crossing has no effect and is not logged; DectectPlayer, in
    // contrast, logs an error.
    if (FinishRules* rules = rules_.get()) {
        rules->FinishLine(*this, other);
    }
}

void FinishPoint::StopLine(engine::Collider& other) {
    if (FinishRules* rules = rules_.get()) {
        rules->StopLine(*this, other);
    }
}

void FinishPoint::ActivateFinishPosition() {
    if (engine::GameObject* effect = finishEffect.get()) {
        effect->SetActive(true);
    }
    // The trigger is enabled whether or not there was an effect to show.
    if (engine::Collider* trigger = finishTrigger.get()) {
        trigger->SetEnabled(true);
    } else {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no finishTrigger to enable");
    }
}

void FinishPoint::DectectPlayer() {
    if (FinishRules* rules = rules_.get()) {
        rules->ExitReached(*this);
    } else {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no level in the scene says what reaching it means");
    }
}

engine::Vector3 FinishPoint::GetRandomPosition() {
    if (endPositions.empty()) {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no end positions left to hand out");
        return engine::Vector3::zero();
    }
    const int i = engine::Random::Range(0, static_cast<int>(endPositions.size()));
    // Held by value, because the erase below would leave a reference into the list pointing at
    // another element or past the end.
    const engine::Vector3 position = endPositions[static_cast<std::size_t>(i)];
    engine::Log::Info("Index " + std::to_string(i));
    engine::Log::Info("pos " + engine::ToString(position));
    // Taking the entry out is what keeps it from being drawn twice: drawing index 1 of three
    // leaves the former 0 and 2 for later calls.
    endPositions.erase(endPositions.begin() + i);
    return position;
}

void FinishPoint::GetEndPositionsInList() {
    // Cleared before the holder is checked, so a repeated call does not double the entries and a
    // call without a holder leaves the list empty.
    endPositions.clear();
    engine::GameObject* holder = endPointHolder.get();
    if (holder == nullptr) {
        return;
    }
    for (engine::Transform* child : holder->transform().children()) {
        // The position is copied, so the marker object can be hidden straight away.
        endPositions.push_back(child->position());
        child->gameObject().SetActive(false);
    }
}

/*
 * Keeps a queue of inactive effect copies. CreatePartice empties it and refills it from a resource
 * template; ShowParitcle takes from the front, and a shown effect is not put back.
 */
#include "levels/candy/CandyParticles.h"

#include <memory>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

void CandyParticles::Operations(engine::OperationTable& table) {
    table.Add("CreatePartice", &CandyParticles::CreatePartice);
    table.Add("DestoryAll", &CandyParticles::DestoryAll);
}

void CandyParticles::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("candyParticle", candyParticle);
    v.Field("particleReff", particleReff);
    v.Field("quantity", quantity);
}

void CandyParticles::ShowParitcle(engine::Vector3 pos) {
    // References to effects that are gone are dropped on the way: if the first two are gone and
    // the third is live, one call removes all three and shows the third.
    while (!candyParticle.empty()) {
        engine::GameObject* effect = candyParticle.front().get();
        candyParticle.erase(candyParticle.begin());
        if (effect != nullptr) {
            // Placed while still inactive, so the effect does not appear at its old position
            // first.
            effect->transform().SetPosition(pos);
            effect->SetActive(true);
            return;
        }
    }
}

void CandyParticles::CreatePartice() {
    // Clearing first keeps a second run from adding to the old pool. It also comes before the
    // template check, so a wrong name leaves the pool empty.
    DestoryAll();
    const std::shared_ptr<const engine::Template> effect =
        particleReff.empty() ? nullptr : engine().resources().LoadTemplate(particleReff);
    if (effect == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CandyParticles has no particleReff template \"" + particleReff +
                           "\"; pieces break without an effect");
        return;
    }
    for (int i = 0; i < quantity; ++i) {
        engine::GameObject* copy = engine().Instantiate(*effect, &transform());
        // A failed copy ends the filling but keeps those already made.
        if (copy == nullptr) {
            return;
        }
        // Ready, not playing: an effect shows only where a piece breaks.
        copy->SetActive(false);
        candyParticle.emplace_back(copy);
    }
}

void CandyParticles::DestoryAll() {
    for (const engine::Ref<engine::GameObject>& effect : candyParticle) {
        if (engine::GameObject* object = effect.get()) {
            engine().Destroy(*object);
        }
    }
    candyParticle.clear();
}

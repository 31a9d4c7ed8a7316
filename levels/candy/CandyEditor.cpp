/*
 * Builds playable pieces from two holder objects. GetPatches finds the Candy on its own object,
 * then SetPatches gives each direct child of a holder a CandyPatch, has it add its body and
 * collider, and appends it to the model's list for that layer. MeshSetting goes through those
 * lists afterwards and needs the candy reference, which GetPatches stores.
 */
#include "levels/candy/CandyEditor.h"

#include <string>

#include "levels/candy/Candy.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

// Entries whose piece is gone or has no collider are skipped, so one bad entry does not stop the
// rest.
void MakeConvex(const std::vector<engine::Ref<CandyPatch>>& patches) {
    for (const engine::Ref<CandyPatch>& patch : patches) {
        const CandyPatch* piece = patch.get();
        if (engine::MeshCollider* shape = piece != nullptr ? piece->collider_.get() : nullptr) {
            shape->SetConvex(true);
        }
    }
}

}  // namespace

void CandyEditor::Operations(engine::OperationTable& table) {
    table.Add("GetPatches", &CandyEditor::GetPatches);
    table.Add("MeshSetting", &CandyEditor::MeshSetting);
}

void CandyEditor::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("candy", candy);
    v.Field("outerLayer", outerLayer);
    v.Field("innerLayer", innerLayer);
    v.Field("material_", material_);
}

void CandyEditor::GetPatches() {
    candy = gameObject().GetComponent<Candy>();
    Candy* model = candy.get();
    if (model == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CandyEditor finds no Candy on its object; no patches made");
        return;
    }
    SetPatches(outerLayer.get(), model->outerPath, CandyPatch::Type::Outer);
    // Each holder is checked on its own, so a missing outer layer still lets the inner one be
    // built.
    SetPatches(innerLayer.get(), model->innerPath, CandyPatch::Type::Inner);
}

void CandyEditor::SetPatches(engine::GameObject* patchHolder,
                             std::vector<engine::Ref<CandyPatch>>& candyPatches,
                             CandyPatch::Type type) {
    if (patchHolder == nullptr) {
        engine::Log::Error(transform().HierarchyPath() + ": CandyEditor has no " +
                           (type == CandyPatch::Type::Outer ? "outerLayer" : "innerLayer") +
                           "; that layer gets no patches");
        return;
    }
    engine::Transform& holder = patchHolder->transform();
    // Moves the whole layer, pieces included, onto its parent's origin, so two layers under the
    // same parent line up.
    holder.SetLocalPosition(engine::Vector3::zero());
    // Adding components may run their creation steps: walk a copy of the children.
    const std::vector<engine::Transform*> pieces = holder.children();
    for (engine::Transform* child : pieces) {
        CandyPatch& patch = child->gameObject().AddComponent<CandyPatch>();
        candyPatches.emplace_back(patch);
        // If Awake ran during AddComponent it found neither rb nor collider_ and did nothing; this
        // call adds both and puts the piece in its held state.
        patch.SetPathch();
        // A new patch starts as Inner, so without this line breaking an outer piece would lose the
        // level.
        patch.type = type;
        // With no material set, the pieces keep the one they came with.
        if (material_) {
            if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) {
                renderer->SetSharedMaterial(material_);
            }
        }
    }
}

void CandyEditor::MeshSetting() {
    if (const Candy* model = candy.get()) {
        MakeConvex(model->innerPath);
        MakeConvex(model->outerPath);
    } else {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CandyEditor has no candy; run GetPatches first");
    }
}

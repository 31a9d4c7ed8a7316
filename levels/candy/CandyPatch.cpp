/*
 * Holds a piece in place until the pointer cuts it, then lets it go once. Init sets the held
 * state, a kinematic body with a trigger collider. Both pointer events go through Cut, which tests
 * that state and the button, to ActivatePatch, which tests the level, frees the body, reports to
 * the candy and removes this component. SetPathch is the authoring step that adds the body and
 * collider the rest depends on.
 */
#include "levels/candy/CandyPatch.h"

#include "levels/candy/Candy.h"
#include "levels/candy/CandyParticles.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LoosePiece.h"
#include "levels/common/GameState.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshFilter.h"

void CandyPatch::Operations(engine::OperationTable& table) {
    table.Add("SetPathch", &CandyPatch::SetPathch);
}

void CandyPatch::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("rb", rb);
    v.Field("collider_", collider_);
    v.Field("candy", candy);
    v.Field("type", type);
    v.Field("rotValue", rotValue);
}

void CandyPatch::Awake() {
    // A piece being authored gets its body and collider only after this runs.
    if (rb || collider_) {
        // Reached with just one of the two set as well, so that Init can report the incomplete
        // piece.
        Init();
    }
}

void CandyPatch::Init() {
    engine::Rigidbody* body = rb.get();
    engine::MeshCollider* shape = collider_.get();
    if (body == nullptr || shape == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CandyPatch needs rb and collider_; the piece cannot be cut");
        return;
    }
    // Kinematic is also the mark of a piece still held: Cut ignores a body without it.
    body->SetIsKinematic(true);
    shape->SetConvex(true);
    shape->SetIsTrigger(true);
}

void CandyPatch::SetPathch() {
    engine::GameObject& piece = gameObject();
    engine::Rigidbody& body = piece.AddComponent<engine::Rigidbody>();
    engine::MeshCollider& shape = piece.AddComponent<engine::MeshCollider>();
    if (const engine::MeshFilter* filter = piece.GetComponent<engine::MeshFilter>()) {
        shape.SetSharedMesh(filter->sharedMesh);
    } else {
        engine::Log::Warning(transform().HierarchyPath() +
                             ": CandyPatch finds no MeshFilter; its collider has no mesh");
    }
    rb = body;
    collider_ = shape;
    // Looks only at the topmost object of the hierarchy, so the Candy must sit there when this
    // runs.
    candy = transform().root().gameObject().GetComponent<Candy>();
    if (!candy) {
        engine::Log::Warning(transform().HierarchyPath() +
                             ": CandyPatch finds no Candy on the model's root");
    }
    // Held from the moment it is authored, as it will be when the model is loaded.
    Init();
}

void CandyPatch::OnPointerEnter() {
    Cut();
}

// Needed beside OnPointerEnter for a press that begins with the pointer already resting on the
// piece.
void CandyPatch::OnPointerDown() {
    Cut();
}

void CandyPatch::Cut() {
    const engine::Rigidbody* body = rb.get();
    // Hovering without the button does not cut, and a piece already freed is no longer kinematic,
    // so later events pass it by.
    if (body != nullptr && body->isKinematic() && engine::Input::GetMouseButton(0)) {
        ActivatePatch();
    }
}

void CandyPatch::ActivatePatch() {
    const Candy_::GameManager* level = Candy_::GameManager::Instance();
    // This test and the owner test come before any change, so a piece touched outside play stays
    // held and can be cut later.
    if (level == nullptr || level->gameState != GameState::Play) {
        return;
    }
    Candy* owner = candy.get();
    if (owner == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": CandyPatch has no candy; the piece stays in place");
        return;
    }
    // Cut, the one caller, has already checked that rb is live.
    engine::Rigidbody& body = *rb;
    body.SetIsKinematic(false);
    if (engine::MeshCollider* shape = collider_.get()) {
        shape->SetIsTrigger(false);
    }
    if (CandyParticles* particles = CandyParticles::Instance()) {
        particles->ShowParitcle(transform().position());
    }
    // Comes after the body stops being kinematic, since a kinematic body does not respond to
    // torque. Each axis draws its own value, between -1 and 1 with the default rotValue.
    body.AddTorque({engine::Random::Range(-rotValue, rotValue),
                    engine::Random::Range(-rotValue, rotValue),
                    engine::Random::Range(-rotValue, rotValue)});
    gameObject().AddComponent<LoosePiece>().body = body;
    owner->OnPatchActivate(type);
    // Removes this component and not its object, which must remain to fall. It goes last, once the
    // body is handed on and the layer reported.
    engine().Destroy(*this);
}

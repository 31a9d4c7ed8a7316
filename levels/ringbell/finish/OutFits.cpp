/*
 * Switches on one random child under each of two holders when the object starts. The other
 * children are left as they are, so they must be inactive in the scene if only one is to show.
 */
#include "levels/ringbell/finish/OutFits.h"

#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"

void OutFits::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("face", face);
    v.Field("hairs", hairs);
}

void OutFits::Start() {
    ActivateOne(face.get(), "face");
    ActivateOne(hairs.get(), "hairs");
}

void OutFits::ActivateOne(engine::GameObject* alternatives, const char* what) {
    // An empty holder is turned away before the draw, since no index would be valid. The other
    // holder still gets its pick.
    if (alternatives == nullptr || alternatives->transform().childCount() == 0) {
        engine::Log::Error("OutFits on " + gameObject().name() + ": no " + std::string(what) +
                           " alternatives to choose from");
        return;
    }
    const int count = static_cast<int>(alternatives->transform().childCount());
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, count));
    alternatives->transform().GetChild(pick).gameObject().SetActive(true);
}

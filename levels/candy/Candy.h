#pragma once

// The root of a candy model: its two layers of pieces, its animation and its break sounds.
// Every outer piece broken brings the win closer; a single inner piece broken loses the level.

#include <vector>

#include "levels/candy/CandyPatch.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class Candy : public engine::Behaviour {
public:
    std::vector<engine::Ref<CandyPatch>> innerPath;
    std::vector<engine::Ref<CandyPatch>> outerPath;
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    engine::Ref<engine::Animator> anim;
    int totalOuterPatch = 0;
    engine::Ref<engine::Camera> cam;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void OnStart();
    void OnPatchActivate(CandyPatch::Type patchType);
    void PlayClip();

private:
    void SetTrigger(const char* trigger);

    bool counted_ = false;
};

/*
 * Keeps the tally of a candy model. Each broken piece reports its layer to OnPatchActivate: an
 * inner one fails the level, an outer one lowers the count taken from outerPath on the first
 * enable, so that list must be filled by then. At zero the completion animation is triggered and
 * the level is switched to Completed. A missing animator, camera or clip costs a warning, not the
 * win.
 */
#include "levels/candy/Candy.h"

#include <string>

#include "levels/candy/GameManager.h"
#include "levels/common/GameState.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/view/Camera.h"
#include "shell/settings/AudioManager.h"

void Candy::Operations(engine::OperationTable& table) {
    table.Add("OnStart", &Candy::OnStart);
    table.Add("PlayClip", &Candy::PlayClip);
}

void Candy::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("innerPath", innerPath);
    v.Field("outerPath", outerPath);
    v.Field("audioClips", audioClips);
    v.Field("anim", anim);
    v.Field("totalOuterPatch", totalOuterPatch);
    v.Field("cam", cam);
}

void Candy::OnEnable() {
    // Enabling again must not recount, because outerPath still lists the broken pieces: with 3 of
    // 10 broken, a recount would raise the total from 7 back to 10.
    if (counted_) {
        return;
    }
    counted_ = true;
    totalOuterPatch = static_cast<int>(outerPath.size());
}

void Candy::OnStart() {
    SetTrigger("Start");
}

void Candy::OnPatchActivate(CandyPatch::Type patchType) {
    Candy_::GameManager* level = Candy_::GameManager::Instance();
    if (patchType == CandyPatch::Type::Inner) {
        engine::Log::Info("GameOver");
        if (level != nullptr) {
            level->SwitchGameState(GameState::Failed, 0.0F);
        }
        return;
    }
    // The count drops before the test, so from 2 the next two outer pieces leave 1 and then 0, and
    // the second one wins.
    totalOuterPatch -= 1;
    PlayClip();
    if (totalOuterPatch == 0) {
        SetTrigger("Complete");
        if (level != nullptr) {
            level->SwitchGameState(GameState::Completed, 0.0F);
        }
    }
}

void Candy::PlayClip() {
    if (!cam) {
        cam = engine::Camera::main();
    }
    const engine::Camera* camera = cam.get();
    if (camera == nullptr || audioClips.empty()) {
        engine::Log::Warning(
            transform().HierarchyPath() +
            (camera == nullptr ? ": Candy finds no main camera" : ": Candy has no audioClips") +
            "; the piece breaks silently");
        return;
    }
    // Relies on Range leaving out its upper bound: with 3 clips the pick must be 0, 1 or 2.
    const auto pick =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())));
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ClipAtDistance(audioClips[pick], camera->transform().position(), 1.0F);
    }
}

void Candy::SetTrigger(const char* trigger) {
    if (engine::Animator* animator = anim.get()) {
        animator->SetTrigger(trigger);
    } else {
        engine::Log::Warning(transform().HierarchyPath() + ": Candy has no anim for \"" +
                             std::string(trigger) + "\"");
    }
}

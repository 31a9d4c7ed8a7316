#pragma once

// The full-screen fade that other screens run before and after their own transitions.

#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class OperationTable;
}  // namespace engine

class FadeSystem : public Singleton<FadeSystem> {
public:
    engine::Ref<engine::Animator> anim;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void FadeIn();
    void FadeOut();

private:
    void Fire(const char* trigger);
};

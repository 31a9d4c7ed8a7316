#pragma once

// The loading overlay: loads a scene in the background and shows its progress in a fill bar.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Image;
}

class LoadingScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Image> slider;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void LoadLevel(int sceneindex);

private:
    engine::Routine Loading(int sceneIndex);
};

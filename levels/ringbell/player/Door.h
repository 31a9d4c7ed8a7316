#pragma once

// A house door that swings open while a character stands in its doorway.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
}

class Door : public engine::Behaviour {
public:
    enum class DoorState { Closed = 0, Opened = 1 };

    DoorState doorState = DoorState::Closed;
    engine::Ref<engine::Animator> animator;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void DoorOpen();
    void DoorClose();

private:
    void Fire(const char* trigger);
};

#pragma once

// One started routine as the scheduler sees it: the owning component, the root coroutine, the
// innermost coroutine that is waiting, what it waits for, and how it stands. The root is null
// once the routine's frames are destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/ObjectId.h"
#include "platform/engine/routines/Routine.h"

namespace engine {

class RoutineScheduler;

enum class WaitKind : std::uint8_t { Running, Seconds, NextFrame, EndOfFrame, PhysicsStep, Until };

// Running until it ends; then it ran to its end, was stopped (by its owner, or with its owner's
// object) or failed with an exception.
enum class RoutineState : std::uint8_t { Running, Finished, Stopped, Failed };

struct RoutineTask {
    std::uint64_t id = 0;
    ObjectId owner;
    std::string name;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> waiting;

    WaitKind wait = WaitKind::Running;
    double wakeTime = 0.0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitStep = 0;
    std::function<bool()> until;

    // Shared with the routine's handles, which read it after the task is gone.
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>(RoutineState::Running);

    bool ended() const { return *state != RoutineState::Running; }
};

}  // namespace engine

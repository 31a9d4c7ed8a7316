#pragma once

// One started routine as the scheduler sees it: the owning component, the root coroutine, the
// innermost coroutine that is waiting, and what it waits for.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/ObjectId.h"
#include "platform/engine/routines/Routine.h"

namespace engine {

class RoutineScheduler;

enum class WaitKind : std::uint8_t { Running, Seconds, NextFrame, EndOfFrame, PhysicsStep, Until };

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

    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    bool finished = false;
};

}  // namespace engine

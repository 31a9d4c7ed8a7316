/*
 * Starts and stops routines and schedules delayed calls for one component, all filed under its id
 * in the engine's routine scheduler and call queue. Named requests are checked against the type's
 * operation table first: routines and plain operations are told apart there, and a wrong name is
 * logged and refused.
 */
#include "platform/engine/core/Behaviour.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartNamed({}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view operation, const Value& argument) {
    // The name has to belong to a routine; a plain operation of that name is refused as well, with
    // an empty handle.
    const Operation* op = type().operations.Find(operation);
    if (op == nullptr || !op->IsRoutine()) {
        Log::Error("Routine " + std::string(operation) + " couldn't be started: " + type().name +
                   " has no routine of that name");
        return {};
    }
    return StartNamed(std::string(operation), op->routine(*this, argument));
}

RoutineHandle Behaviour::StartNamed(std::string name, Routine routine) {
    // Only the object's activity counts here, so a component that is switched off on an active
    // object can still start routines.
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine " + (name.empty() ? std::string("of ") + type().name : name) +
                   " couldn't be started because " + gameObject().name() + " is inactive");
        return {};
    }
    return engine().routines().Start(id(), std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    engine().routines().Stop(handle);
}

void Behaviour::StopRoutine(std::string_view operation) {
    engine().routines().StopByName(id(), operation);
}

void Behaviour::StopAllRoutines() {
    engine().routines().StopAll(id());
}

bool Behaviour::CanCall(std::string_view operation, std::string_view use) const {
    const Operation* op = type().operations.Find(operation);
    // The opposite test to StartRoutine's: a delayed call takes plain operations, not routines.
    if (op == nullptr || op->IsRoutine()) {
        Log::Error(std::string(use) + " " + std::string(operation) +
                   " couldn't be scheduled: " + type().name + " has no operation of that name");
        return false;
    }
    return true;
}

void Behaviour::Invoke(std::string_view operation, double delaySeconds) {
    if (CanCall(operation, "Delayed call")) {
        // Interval 0.0 marks a one-time call. At time 12.0 a delay of 1.5 makes it due at 13.5.
        engine().delayedCalls().Schedule(id(), std::string(operation), time().time() + delaySeconds,
                                         0.0);
    }
}

void Behaviour::InvokeRepeating(std::string_view operation, double delaySeconds,
                                double intervalSeconds) {
    // Zero would turn the call into a one-time one in the queue, so it is refused here along with
    // negative intervals.
    if (intervalSeconds <= 0.0) {
        Log::Error("Repeating call " + std::string(operation) +
                   " needs an interval above zero, not " + std::to_string(intervalSeconds));
        return;
    }
    if (CanCall(operation, "Repeating call")) {
        engine().delayedCalls().Schedule(id(), std::string(operation), time().time() + delaySeconds,
                                         intervalSeconds);
    }
}

void Behaviour::CancelInvoke() {
    engine().delayedCalls().CancelAll(id());
}

void Behaviour::CancelInvoke(std::string_view operation) {
    engine().delayedCalls().Cancel(id(), operation);
}

bool Behaviour::IsInvoking() const {
    return engine().delayedCalls().IsPending(id());
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    return engine().delayedCalls().IsPending(id(), operation);
}

}  // namespace engine

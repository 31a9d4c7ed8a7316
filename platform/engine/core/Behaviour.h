#pragma once

// Behaviour: a component that can be switched on and off and that runs routines and delayed
// calls. The game's components derive from it.

#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Value.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/routines/Waits.h"

namespace engine {

class Behaviour : public Component {
public:
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }

    const Time& time() const { return clock(); }

    // Starts a routine owned by this component; it runs at once up to its first wait. Refused
    // (with a log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view operation, const Value& argument = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view operation);
    void StopAllRoutines();

    void Invoke(std::string_view operation, double delaySeconds);
    void InvokeRepeating(std::string_view operation, double delaySeconds, double intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

protected:
    Behaviour() = default;

private:
    RoutineHandle StartNamed(std::string name, Routine routine);
    bool CanCall(std::string_view operation, std::string_view use) const;
};

}  // namespace engine

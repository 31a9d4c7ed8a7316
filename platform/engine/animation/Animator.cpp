/*
 * Runs a state machine described by an AnimatorController asset: callers set parameters, and
 * Update advances the time, takes at most one transition and tells the listeners on the same
 * object. Bound sets up the runtime state on first use and again when the controller changes, so
 * methods that read that state call it first. Transitions and Play both end in Enter, which
 * switches the state and starts the cross-fade. Parameters and states are looked up by name hash;
 * a failed lookup logs a warning and is otherwise ignored.
 */
#include "platform/engine/animation/Animator.h"

#include <exception>

#include "platform/engine/animation/AnimatorStateListener.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

namespace {

const std::string kNoName;

// Bools and triggers are tested through boolValue, numbers as floats against the threshold. An Int
// of 3 passes Greater 2.5, and Equals needs an exact match.
bool Holds(const AnimatorCondition& condition, const AnimatorParameterValue& value) {
    using Mode = AnimatorConditionMode;
    const bool isInt = value.type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
    switch (condition.mode) {
        case Mode::If:
            return value.boolValue;
        case Mode::IfNot:
            return !value.boolValue;
        case Mode::Greater:
            return number > condition.threshold;
        case Mode::Less:
            return number < condition.threshold;
        case Mode::Equals:
            return number == condition.threshold;
        case Mode::NotEqual:
            return number != condition.threshold;
    }
    return false;
}

}  // namespace

// Binds lazily, even from const getters. While the controller's id is unchanged it returns early;
// otherwise parameters, state and fade start afresh from the new asset. The result is null without
// a controller, and state_ is then -1.
const AnimatorController* Animator::Bound() const {
    const AnimatorController* current = controller.get();
    if (bound_ && boundId_ == controller.id()) {
        return current;
    }
    bound_ = true;
    boundId_ = controller.id();
    values_.clear();
    state_ = -1;
    timeInState_ = 0.0F;
    previousState_.clear();
    transitionDuration_ = 0.0F;
    fadingState_ = -1;
    if (current != nullptr) {
        // values_ keeps the order of the controller's parameters, because FindParameter's index
        // and each condition's parameter index are used directly on it.
        for (const AnimatorParameter& parameter : current->parameters()) {
            values_.push_back({parameter.name, parameter.nameHash, parameter.type,
                               parameter.defaultFloat, parameter.defaultInt,
                               parameter.defaultBool});
        }
        state_ = current->defaultStateIndex();
    }
    // The default state is only marked here and announced by the next Update, so a mere getter
    // call never runs listeners.
    enterPending_ = state_ >= 0;
    return current;
}

// Lookups by id carry no name, so the message can only show the hash.
std::string Animator::Describe(Lookup key) const {
    return key.name.empty() ? "with hash " + std::to_string(key.hash)
                            : "\"" + std::string(key.name) + "\"";
}

// Warns once per hash, whatever the text, so a call repeated every frame does not flood the log. A
// later, different problem with the same key stays silent too.
void Animator::Warn(Lookup key, const std::string& text) const {
    if (warned_.insert(key.hash).second) {
        Log::Warning("Animator on " + gameObject().transform().HierarchyPath() + ": " + text);
    }
}

// The one way in for the setters and getters: it yields the value only if a controller is bound,
// the parameter exists and its type matches exactly. SetBool on a trigger, for example, is refused
// with a warning. The pointer leads into values_, so it must not be kept across a rebind.
AnimatorParameterValue* Animator::Parameter(Lookup key, AnimatorParameterType type,
                                            std::string_view operation) const {
    const AnimatorController* current = Bound();
    if (current == nullptr) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on " + gameObject().transform().HierarchyPath() +
                         " has no controller; " + std::string(operation) + " ignored");
        }
        return nullptr;
    }
    const int index = current->FindParameter(key.hash);
    if (index < 0) {
        Warn(key, "no parameter " + Describe(key) + "; " + std::string(operation) + " ignored");
        return nullptr;
    }
    AnimatorParameterValue& value = values_[static_cast<std::size_t>(index)];
    if (value.type != type) {
        Warn(key, "parameter " + Describe(key) + " is a " + std::string(ToString(value.type)) +
                      "; " + std::string(operation) + " ignored");
        return nullptr;
    }
    return &value;
}

// A set trigger stays set until a transition that tests it is taken, it is reset, or the animator
// rebinds.
void Animator::SetTriggerValue(Lookup key, bool set) {
    if (auto* value =
            Parameter(key, AnimatorParameterType::Trigger, set ? "SetTrigger" : "ResetTrigger")) {
        value->boolValue = set;
    }
}

void Animator::SetBoolValue(Lookup key, bool set) {
    if (auto* value = Parameter(key, AnimatorParameterType::Bool, "SetBool")) {
        value->boolValue = set;
    }
}

// A failed lookup reads as false, and as 0 in the number getters below.
bool Animator::BoolValue(Lookup key) const {
    const auto* value = Parameter(key, AnimatorParameterType::Bool, "GetBool");
    return value != nullptr && value->boolValue;
}

void Animator::SetFloatValue(Lookup key, float number) {
    if (auto* value = Parameter(key, AnimatorParameterType::Float, "SetFloat")) {
        value->floatValue = number;
    }
}

float Animator::FloatValue(Lookup key) const {
    const auto* value = Parameter(key, AnimatorParameterType::Float, "GetFloat");
    return value != nullptr ? value->floatValue : 0.0F;
}

void Animator::SetIntValue(Lookup key, int number) {
    if (auto* value = Parameter(key, AnimatorParameterType::Int, "SetInteger")) {
        value->intValue = number;
    }
}

int Animator::IntValue(Lookup key) const {
    const auto* value = Parameter(key, AnimatorParameterType::Int, "GetInteger");
    return value != nullptr ? value->intValue : 0;
}

// The id and name overloads meet in the same hash lookup; the name is passed along only for the
// warning text.
void Animator::SetTrigger(int id) {
    SetTriggerValue({id, {}}, true);
}
void Animator::SetTrigger(std::string_view name) {
    SetTriggerValue({StringToHash(name), name}, true);
}
void Animator::ResetTrigger(int id) {
    SetTriggerValue({id, {}}, false);
}
void Animator::ResetTrigger(std::string_view name) {
    SetTriggerValue({StringToHash(name), name}, false);
}
void Animator::SetBool(int id, bool value) {
    SetBoolValue({id, {}}, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetBoolValue({StringToHash(name), name}, value);
}
bool Animator::GetBool(int id) const {
    return BoolValue({id, {}});
}
bool Animator::GetBool(std::string_view name) const {
    return BoolValue({StringToHash(name), name});
}
void Animator::SetFloat(int id, float value) {
    SetFloatValue({id, {}}, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    SetFloatValue({StringToHash(name), name}, value);
}
float Animator::GetFloat(int id) const {
    return FloatValue({id, {}});
}
float Animator::GetFloat(std::string_view name) const {
    return FloatValue({StringToHash(name), name});
}
void Animator::SetInteger(int id, int value) {
    SetIntValue({id, {}}, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    SetIntValue({StringToHash(name), name}, value);
}
int Animator::GetInteger(int id) const {
    return IntValue({id, {}});
}
int Animator::GetInteger(std::string_view name) const {
    return IntValue({StringToHash(name), name});
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    PlayState({StringToHash(stateName), stateName}, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
    PlayState({stateHash, {}}, normalizedTime);
}

// Jumps without a fade, since the duration is 0. Playing the current state restarts it, and
// listeners hear it left and entered again.
void Animator::PlayState(Lookup key, float normalizedTime) {
    const AnimatorController* current = Bound();
    const int state = current != nullptr ? current->FindState(key.hash) : -1;
    if (state < 0) {
        Warn(key, "no state " + Describe(key) + "; Play ignored");
        return;
    }
    Enter(static_cast<std::size_t>(state), normalizedTime, 0.0F);
}

// Needs a bound controller and a valid state index. The normalized time is not wrapped: 3 seconds
// into a 2 second state gives 1.5, for looping states as well. The last value is the state's speed
// times the animator's.
AnimatorStateInfo Animator::InfoOf(std::size_t state, float seconds) const {
    const AnimatorState& data = controller->states()[state];
    return {data.nameHash, data.tagHash, seconds / data.length, data.length,
            data.speed,    data.loop,    data.motion,           data.speed * speed};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (Bound() == nullptr || state_ < 0) {
        return {};
    }
    return InfoOf(static_cast<std::size_t>(state_), timeInState_);
}

// The share of the current state in the blend: 0.1 seconds into a 0.4 second fade gives 0.25. With
// nothing fading out or no duration it is 1.
float Animator::crossFadeWeight() const {
    Bound();
    if (fadingState_ < 0 || !(transitionDuration_ > 0.0F)) {
        return 1.0F;
    }
    return Mathf::Clamp01(fadeElapsed_ / transitionDuration_);
}

AnimatorStateInfo Animator::GetPreviousAnimatorStateInfo() const {
    if (!IsInTransition()) {
        return {};
    }
    return InfoOf(static_cast<std::size_t>(fadingState_), fadingTime_);
}

const std::string& Animator::currentStateName() const {
    const AnimatorController* current = Bound();
    if (current == nullptr || state_ < 0) {
        return kNoName;
    }
    return current->states()[static_cast<std::size_t>(state_)].name;
}

float Animator::timeInState() const {
    Bound();
    return timeInState_;
}

const std::vector<AnimatorParameterValue>& Animator::parameterValues() const {
    Bound();
    return values_;
}

void Animator::Update() {
    const AnimatorController* current = Bound();
    if (current == nullptr || state_ < 0) {
        return;
    }
    // Announced before the step check, so listeners hear of the first state even while time stands
    // still.
    if (enterPending_) {
        enterPending_ = false;
        Tell(true, InfoOf(static_cast<std::size_t>(state_), timeInState_));
    }
    const float step = (unscaledTime ? time().unscaledDeltaTime() : time().deltaTime()) * speed;
    // A zero or negative step stops here, so no transition is taken while paused, even with a
    // trigger set. The other tests cover a listener that changed the controller during the call
    // above.
    if (!(step > 0.0F) || Bound() != current || state_ < 0) {
        return;
    }
    const auto state = static_cast<std::size_t>(state_);
    // State time also scales with the state's own speed, the fade only with the animator's. With a
    // 0.02 second frame, animator speed 2 and state speed 0.5, the state gains 0.02 seconds and
    // the fade 0.04.
    timeInState_ += step * current->states()[state].speed;
    if (IsInTransition()) {
        fadeElapsed_ += step;
        fadingTime_ += step * current->states()[static_cast<std::size_t>(fadingState_)].speed;
    }
    // Any-state transitions come before the state's own, and within a group the first that passes
    // wins. The return after Take is needed because the state has changed and these groups belong
    // to the old one.
    for (const auto* group : {&current->anyStateTransitions(), &current->TransitionsFrom(state)}) {
        for (const AnimatorTransition& transition : *group) {
            if (Passes(transition)) {
                Take(transition);
                return;
            }
        }
    }
}

// All conditions must hold, so a transition with no conditions and no exit time passes at once.
bool Animator::Passes(const AnimatorTransition& transition) const {
    // Without this an any-state transition whose condition stays true would restart its own target
    // every frame.
    if (transition.from == AnimatorTransition::kAnyState && !transition.canTransitionToSelf &&
        static_cast<int>(transition.to) == state_) {
        return false;
    }
    // Time is not wrapped, so an exit time of 0.9 is reached once and then stays passed through
    // later loops.
    if (transition.hasExitTime() &&
        GetCurrentAnimatorStateInfo().normalizedTime < transition.exitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition, values_[condition.parameter])) {
            return false;
        }
    }
    return true;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Only the triggers this transition tests are used up; others stay set. Clearing them before
    // Enter keeps a trigger that a listener sets again during the change.
    for (const AnimatorCondition& condition : transition.conditions) {
        AnimatorParameterValue& value = values_[condition.parameter];
        if (value.type == AnimatorParameterType::Trigger) {
            value.boolValue = false;
        }
    }
    Enter(transition.to, 0.0F, transition.duration);
}

// The order matters: the old state is announced as left while state_ still names it, then it
// becomes the fading state, and the new one is announced once its time is set. normalizedTime is a
// share of the length, so 0.5 of a 2 second state starts at 1 second.
void Animator::Enter(std::size_t state, float normalizedTime, float duration) {
    const AnimatorController& current = *controller;
    if (state_ >= 0) {
        const auto leaving = static_cast<std::size_t>(state_);
        previousState_ = current.states()[leaving].name;
        // A first state that was never announced is not announced as left either.
        if (!enterPending_) {
            Tell(false, InfoOf(leaving, timeInState_));
        }
        // Only one state fades out at a time: a change in the middle of a fade drops the older one
        // and restarts the fade clock.
        fadingState_ = state_;
        fadingTime_ = timeInState_;
        fadeElapsed_ = 0.0F;
    }
    state_ = static_cast<int>(state);
    timeInState_ = normalizedTime * current.states()[state].length;
    transitionDuration_ = duration;
    // Enter makes its own announcement, so the next Update must not repeat it. After a Play before
    // the first Update, the default state is never announced at all.
    enterPending_ = false;
    Tell(true, InfoOf(state, timeInState_));
}

// Collects the active listeners before calling any, because a callback may add or remove
// components while the list is being walked.
void Animator::Tell(bool entering, const AnimatorStateInfo& state) {
    std::vector<std::pair<Ref<Component>, IAnimatorStateListener*>> listeners;
    for (const auto& component : gameObject().components()) {
        if (auto* listener = dynamic_cast<IAnimatorStateListener*>(component.get());
            listener != nullptr && component->isActiveAndEnabled()) {
            listeners.emplace_back(component.get(), listener);
        }
    }
    for (auto& [component, listener] : listeners) {
        // An earlier listener may have caused this one to go away.
        if (component == nullptr) {
            continue;
        }
        try {
            if (entering) {
                listener->OnStateEnter(*this, state);
            } else {
                listener->OnStateExit(*this, state);
            }
        } catch (const std::exception& error) {
            Log::Error(component->Description() +
                       (entering ? ": OnStateEnter: " : ": OnStateExit: ") + error.what());
        }
    }
}

// Dropping the binding makes the next use rebuild everything, so the animator comes back in its
// default state with default parameters. keepStateOnDisable lets it carry on where it was.
void Animator::OnDisable() {
    if (!keepStateOnDisable) {
        bound_ = false;
    }
}

// Only the settings are visited; parameter values and the current state are rebuilt by Bound.
void Animator::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("controller", controller);
    visitor.Field("speed", speed);
    visitor.Field("keepStateOnDisable", keepStateOnDisable);
    visitor.Field("unscaledTime", unscaledTime);
}

}  // namespace engine

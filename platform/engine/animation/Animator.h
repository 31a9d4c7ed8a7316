#pragma once

// Animator: runs an AnimatorController's state machine for its object. Game code sets the
// controller's parameters (by name, or by the name's hash from StringToHash); once per frame,
// after the game's Update callbacks, the animator advances the current state by the frame's
// game time times `speed` and takes the first transition whose conditions hold: transitions
// from any state first, then those of the current state, each group in file order. Taking a
// transition uses up the triggers it tested and enters its target state at time 0. At speed 0
// (or below) the state machine stands still: time does not pass and no transition is taken.
// An animator on unscaled time (a pause popup's) runs on while the game's time stands still.
//
// Frontends read the current state's name and time, and the parameter values, to pose the
// object. Components of the object that implement IAnimatorStateListener hear of every state
// entered and left (the first state is entered in the first frame).
//
// Setting or reading a parameter the controller does not have (or has with another type) is
// logged once per name and does nothing. When the animator is switched off it returns to the
// controller's default state and parameter values, unless keepStateOnDisable is set.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

struct AnimatorParameterValue {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0F;
    int intValue = 0;
    // A bool's value, or whether a trigger is set.
    bool boolValue = false;
};

class Animator final : public Behaviour {
public:
    Ref<AnimatorController> controller;
    float speed = 1.0F;
    bool keepStateOnDisable = false;
    bool unscaledTime = false;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value);
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const;

    // Enters the state at once, at the given normalised time; an unknown state is logged.
    void Play(std::string_view stateName, float normalizedTime = 0.0F);
    void Play(int stateHash, float normalizedTime = 0.0F);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // Empty without a controller or states.
    const std::string& currentStateName() const;
    // Seconds of the state's own playback since it was entered (its speed included).
    float timeInState() const;
    // The state left for the current one and the cross-fade asked for, for blending poses.
    const std::string& previousStateName() const { return previousState_; }
    float transitionDuration() const { return transitionDuration_; }
    // How much of the current state shows: rises from 0 to 1 over the cross-fade of the
    // transition taken (in the animator's own time, so it stands still at speed 0); 1 when no
    // cross-fade runs.
    float crossFadeWeight() const;
    bool IsInTransition() const { return crossFadeWeight() < 1.0F; }
    // The state being faded out, still playing; empty when no cross-fade runs.
    AnimatorStateInfo GetPreviousAnimatorStateInfo() const;
    const std::vector<AnimatorParameterValue>& parameterValues() const;

    void Fields(FieldVisitor& visitor) override;
    void OnDisable() override;
    void Update() override;

private:
    struct Lookup {
        int hash;
        std::string_view name;
    };

    // The controller, its defaults taken up when it differs from the one in use; or null.
    const AnimatorController* Bound() const;
    AnimatorParameterValue* Parameter(Lookup key, AnimatorParameterType type,
                                      std::string_view operation) const;
    void Warn(Lookup key, const std::string& text) const;
    std::string Describe(Lookup key) const;
    void PlayState(Lookup key, float normalizedTime);
    bool Passes(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(std::size_t state, float normalizedTime, float duration);
    AnimatorStateInfo InfoOf(std::size_t state, float seconds) const;
    void Tell(bool entering, const AnimatorStateInfo& state);

    void SetTriggerValue(Lookup key, bool set);
    void SetBoolValue(Lookup key, bool value);
    bool BoolValue(Lookup key) const;
    void SetFloatValue(Lookup key, float value);
    float FloatValue(Lookup key) const;
    void SetIntValue(Lookup key, int value);
    int IntValue(Lookup key) const;

    // The running state machine, rebuilt from the controller on first use (hence mutable: the
    // readers may be the first to use it).
    mutable bool bound_ = false;
    mutable ObjectId boundId_;
    mutable std::vector<AnimatorParameterValue> values_;
    mutable int state_ = -1;
    mutable float timeInState_ = 0.0F;
    mutable bool enterPending_ = false;
    mutable std::set<int> warned_;
    mutable bool warnedNoController_ = false;
    mutable std::string previousState_;
    mutable float transitionDuration_ = 0.0F;
    mutable int fadingState_ = -1;
    mutable float fadingTime_ = 0.0F;
    mutable float fadeElapsed_ = 0.0F;
};

}  // namespace engine

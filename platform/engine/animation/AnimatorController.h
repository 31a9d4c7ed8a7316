#pragma once

// AnimatorController: the state machine an Animator runs, loaded from a resource file (the
// format is in AnimatorControllerSettings.h). Reading the file checks it: a parameter, state or
// transition that does not make sense is logged and left out, and the rest still works.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/animation/AnimatorControllerSettings.h"
#include "platform/engine/core/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0F;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::string tag;
    int tagHash = 0;
    float length = 1.0F;
    float speed = 1.0F;
    bool loop = true;
    // The procedural motion that poses the state: its own setting, or else its name.
    std::string motion;
};

struct AnimatorCondition {
    std::size_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0F;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    std::size_t to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0F;
    float duration = 0.0F;
    bool canTransitionToSelf = false;

    bool hasExitTime() const { return exitTime >= 0.0F; }
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameterSettings> parameterSettings;
    std::vector<AnimatorStateSettings> stateSettings;
    std::vector<AnimatorTransitionSettings> transitionSettings;
    // Empty: the first state.
    std::string defaultState;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    // Index of the parameter or state with the hashed name, or -1.
    int FindParameter(int nameHash) const;
    int FindState(int nameHash) const;
    // -1 when there are no states.
    int defaultStateIndex() const { return defaultState_; }

    // Checked first, in file order, whatever the current state.
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return fromAny_; }
    const std::vector<AnimatorTransition>& TransitionsFrom(std::size_t state) const {
        return fromState_.at(state);
    }

    void Fields(FieldVisitor& visitor) override;

private:
    void Compile();
    void CompileParameters();
    void CompileStates();
    void CompileTransitions();
    bool CompileCondition(const AnimatorConditionSettings& settings, AnimatorCondition& out,
                          const std::string& where) const;
    void Problem(const std::string& text) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::unordered_map<int, std::size_t> parameterIndex_;
    std::unordered_map<int, std::size_t> stateIndex_;
    std::vector<AnimatorTransition> fromAny_;
    std::vector<std::vector<AnimatorTransition>> fromState_;
    int defaultState_ = -1;
};

}  // namespace engine

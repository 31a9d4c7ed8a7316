/*
 * Compiles the settings records of a controller into the tables a state machine runs on, where
 * transitions refer to parameters and states by index. Reading the fields ends in three passes
 * whose order matters: parameters, then states, then transitions, which look up the other two by
 * name hash. Each pass clears its own tables first, so a second read replaces the first. A bad
 * entry is logged and then either skipped or given a fallback value, and the pass goes on.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <array>
#include <optional>

#include "platform/engine/animation/AnimatorHash.h"
#include "platform/engine/log/Log.h"

namespace engine {

namespace {

// Reserved: CompileStates refuses a state of this name, so a transition's "from" can't mean two
// things.
constexpr std::string_view kAnyStateName = "AnyState";

// The order of both tables must match their enums: Named casts a position to an enumerator, and
// ToString indexes by one.
constexpr std::array<std::string_view, 4> kTypeNames = {"Float", "Int", "Bool", "Trigger"};
constexpr std::array<std::string_view, 6> kModeNames = {"If",   "IfNot",  "Greater",
                                                        "Less", "Equals", "NotEqual"};

// The match is exact, case included: "Bool" is found at position 2 and becomes
// AnimatorParameterType::Bool, while "bool" gives nullopt.
template <class E, std::size_t N>
std::optional<E> Named(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

// Floats get no Equals or NotEqual, and a trigger can't be tested for being unset. If fits only
// triggers and bools, so a condition on a number has to spell out its mode.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == Mode::If;
        case AnimatorParameterType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals ||
                   mode == Mode::NotEqual;
    }
    return false;
}

}  // namespace

std::string_view ToString(AnimatorParameterType type) {
    return kTypeNames.at(static_cast<std::size_t>(type));
}

// The index is a position in parameters_ and holds only until the next Compile.
int AnimatorController::FindParameter(int nameHash) const {
    auto it = parameterIndex_.find(nameHash);
    return it == parameterIndex_.end() ? -1 : static_cast<int>(it->second);
}

int AnimatorController::FindState(int nameHash) const {
    auto it = stateIndex_.find(nameHash);
    return it == stateIndex_.end() ? -1 : static_cast<int>(it->second);
}

// Compile reads the four members visited here, so it must come last. Nothing else calls it:
// settings changed in code have no effect until the fields are visited again.
void AnimatorController::Fields(FieldVisitor& visitor) {
    Asset::Fields(visitor);
    visitor.Field("parameters", parameterSettings);
    visitor.Field("states", stateSettings);
    visitor.Field("defaultState", defaultState);
    visitor.Field("transitions", transitionSettings);
    Compile();
}

void AnimatorController::Problem(const std::string& text) const {
    Log::Error("AnimatorController " + name() + ": " + text);
}

void AnimatorController::Compile() {
    CompileParameters();
    CompileStates();
    CompileTransitions();
}

void AnimatorController::CompileParameters() {
    parameters_.clear();
    parameterIndex_.clear();
    for (const AnimatorParameterSettings& settings : parameterSettings) {
        const std::string where = "parameter \"" + settings.name + "\"";
        const auto type = Named<AnimatorParameterType>(settings.type, kTypeNames);
        if (settings.name.empty() || !type) {
            Problem(where + ": needs a name and a type (Trigger, Bool, Float or Int), got type \"" +
                    settings.type + "\"");
            continue;
        }
        AnimatorParameter parameter{settings.name, AnimatorHash(settings.name), *type};
        const Value& given = settings.defaultValue;
        const auto* asBool = std::get_if<bool>(&given);
        const auto* asInt = std::get_if<int>(&given);
        const auto* asFloat = std::get_if<float>(&given);
        // No default given is fine for any type and leaves the zero value. A trigger has no
        // matching branch below, so any default given for one is reported.
        bool fits = std::holds_alternative<std::monostate>(given);
        if (*type == AnimatorParameterType::Bool && asBool != nullptr) {
            parameter.defaultBool = *asBool;
            fits = true;
        } else if (*type == AnimatorParameterType::Int && asInt != nullptr) {
            parameter.defaultInt = *asInt;
            fits = true;
        } else if (*type == AnimatorParameterType::Float &&
                   (asFloat != nullptr || asInt != nullptr)) {
            // A whole number is accepted for a Float, so 1 becomes 1.0. The reverse is not: 0.5
            // for an Int is logged and the parameter stays at 0.
            parameter.defaultFloat = asFloat != nullptr ? *asFloat : static_cast<float>(*asInt);
            fits = true;
        }
        if (!fits) {
            Problem(where + ": default " + ToString(given) + " does not suit a " + settings.type +
                    "; using the type's zero");
        }
        // The size before the push is the index the parameter is about to get. When the hash is
        // already present, emplace changes nothing, so the skipped duplicate leaves map and vector
        // in step.
        if (!parameterIndex_.emplace(parameter.nameHash, parameters_.size()).second) {
            Problem(where + ": declared twice (or its hash clashes); the first one counts");
            continue;
        }
        parameters_.push_back(std::move(parameter));
    }
}

void AnimatorController::CompileStates() {
    states_.clear();
    stateIndex_.clear();
    for (const AnimatorStateSettings& settings : stateSettings) {
        const std::string where = "state \"" + settings.name + "\"";
        if (settings.name.empty() || settings.name == kAnyStateName) {
            Problem(where + ": a state needs a name other than " + std::string(kAnyStateName));
            continue;
        }
        AnimatorState state{
            settings.name,   AnimatorHash(settings.name),
            settings.tag,    AnimatorHash(settings.tag),
            settings.length, settings.speed,
            settings.loop,   settings.motion.empty() ? settings.name : settings.motion};
        // Written as a negated comparison so that NaN is caught as well as zero and negative
        // lengths.
        if (!(state.length > 0.0F)) {
            Problem(where + ": length must be above 0 seconds; using 1");
            state.length = 1.0F;
        }
        if (!stateIndex_.emplace(state.nameHash, states_.size()).second) {
            Problem(where + ": declared twice (or its hash clashes); the first one counts");
            continue;
        }
        states_.push_back(std::move(state));
    }
    // The first state that passed the checks is the fallback, which need not be the first in the
    // file; -1 if none passed.
    defaultState_ = states_.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        const int found = FindState(AnimatorHash(defaultState));
        if (found < 0) {
            Problem("default state \"" + defaultState + "\" is not a state; starting in the first");
        } else {
            defaultState_ = found;
        }
    }
}

// Writes to out only on success. The stored index points into parameters_, so CompileParameters
// must have run before.
bool AnimatorController::CompileCondition(const AnimatorConditionSettings& settings,
                                          AnimatorCondition& out, const std::string& where) const {
    const int parameter = FindParameter(AnimatorHash(settings.parameter));
    if (parameter < 0) {
        Problem(where + ": no parameter \"" + settings.parameter + "\"");
        return false;
    }
    const AnimatorParameter& target = parameters_[static_cast<std::size_t>(parameter)];
    const auto mode = settings.mode.empty()
                          ? std::optional(AnimatorConditionMode::If)
                          : Named<AnimatorConditionMode>(settings.mode, kModeNames);
    if (!mode || !ModeFits(*mode, target.type)) {
        Problem(where + ": mode \"" + (settings.mode.empty() ? "If" : settings.mode) +
                "\" does not suit the " + std::string(ToString(target.type)) + " \"" + target.name +
                "\"");
        return false;
    }
    out = {static_cast<std::size_t>(parameter), *mode, settings.threshold};
    return true;
}

void AnimatorController::CompileTransitions() {
    fromAny_.clear();
    // One list per state, even if it stays empty, so that TransitionsFrom finds an entry for each
    // valid state index.
    fromState_.assign(states_.size(), {});
    for (std::size_t i = 0; i < transitionSettings.size(); ++i) {
        const AnimatorTransitionSettings& settings = transitionSettings[i];
        const std::string where = "transition " + std::to_string(i) + " (\"" + settings.from +
                                  "\" to \"" + settings.to + "\")";
        AnimatorTransition transition;
        // Kept as a separate flag because kAnyState and FindState's "not found" are both -1; from
        // alone couldn't tell them apart.
        const bool fromAny = settings.from == kAnyStateName;
        const int from =
            fromAny ? AnimatorTransition::kAnyState : FindState(AnimatorHash(settings.from));
        const int to = FindState(AnimatorHash(settings.to));
        if ((!fromAny && from < 0) || to < 0) {
            Problem(where + ": names a state that does not exist; left out");
            continue;
        }
        transition.from = from;
        transition.to = static_cast<std::size_t>(to);
        transition.exitTime = settings.exitTime;
        transition.duration = settings.duration;
        transition.canTransitionToSelf = settings.canTransitionToSelf;
        bool usable = true;
        for (const AnimatorConditionSettings& condition : settings.conditions) {
            AnimatorCondition compiled;
            // The call stands left of && so that it runs even after an earlier failure, and each
            // bad condition gets its own message. One bad condition drops the whole transition:
            // without it, the transition would be taken more readily than the file asks.
            usable = CompileCondition(condition, compiled, where) && usable;
            transition.conditions.push_back(compiled);
        }
        if (!usable) {
            Problem(where + ": left out");
            continue;
        }
        // With neither, nothing would hold the transition back once its source state is current.
        if (transition.conditions.empty() && !transition.hasExitTime()) {
            Problem(where + ": has neither conditions nor an exit time; left out");
            continue;
        }
        // Appending keeps file order within each list, and that order decides which transition
        // wins when several could be taken.
        if (fromAny) {
            fromAny_.push_back(std::move(transition));
        } else {
            fromState_[static_cast<std::size_t>(from)].push_back(std::move(transition));
        }
    }
}

}  // namespace engine

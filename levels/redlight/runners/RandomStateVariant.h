#pragma once

// Picks one of three variants (of a death, of a dance) each time the character's state machine
// enters the group of states that holds them. The group is told by the start its state names
// share, `statePrefix` ("Death" for "Death", "Death 0", "Death 1", ...); moving between states
// of the group does not count as entering it. The pick goes to an integer parameter that the
// group's transitions read. It sits on the animator's own object, where the animator tells it
// of the states it enters.

#include <string>
#include <string_view>

#include "platform/engine/animation/AnimatorStateListener.h"
#include "platform/engine/core/Behaviour.h"

class RandomStateVariant : public engine::Behaviour, public engine::IAnimatorStateListener {
public:
    static constexpr int kVariants = 3;

    std::string statePrefix;

    void Fields(engine::FieldVisitor& v) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

protected:
    RandomStateVariant(std::string_view prefix, std::string_view parameter)
        : statePrefix(prefix), parameter_(parameter) {}

private:
    bool InGroup(std::string_view stateName) const;

    std::string_view parameter_;
};

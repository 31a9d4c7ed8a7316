#pragma once

// Components on an Animator's object that implement this are told when its state machine
// enters or leaves a state (to pick a random death pose on entering "Death", say). Only active
// and enabled components are told. A listener picks its states by name or tag:
//
//     class RandomAnim : public engine::Behaviour, public engine::IAnimatorStateListener {
//         void OnStateEnter(engine::Animator& animator,
//                           const engine::AnimatorStateInfo& state) override {
//             if (state.IsTag("Death")) animator.SetInteger("RandDeath", ...);
//         }
//     };

#include "platform/engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class IAnimatorStateListener {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

protected:
    IAnimatorStateListener() = default;
    IAnimatorStateListener(const IAnimatorStateListener&) = default;
    IAnimatorStateListener& operator=(const IAnimatorStateListener&) = default;
    virtual ~IAnimatorStateListener() = default;
};

}  // namespace engine

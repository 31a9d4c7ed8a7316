#pragma once

// A character that can go limp: true hands its body to the physics, false gives it back to its
// animation.
class IRagdoll {
public:
    virtual void RagdollState(bool state) = 0;

protected:
    IRagdoll() = default;
    ~IRagdoll() = default;
    IRagdoll(const IRagdoll&) = default;
    IRagdoll& operator=(const IRagdoll&) = default;
};

#pragma once

// The first street's lesson in getting away: while a neighbour who has heard her bell is out,
// a line under the message says what to do now: run along the street before she is out of her
// door, then keep out of her cone for as long as she looks, the seconds counting down.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}
class FollowAI;

class EscapeHint : public engine::Behaviour {
public:
    static constexpr const char* kRunText = "Run along the street before she comes out!";
    static constexpr const char* kHideText = "Keep out of her yellow cone: ";

    engine::Ref<engine::Text> hint;
    std::vector<engine::Ref<FollowAI>> neighbours;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    // The line for one neighbour; empty when she needs no warning.
    static std::string LineFor(const FollowAI& neighbour);
};

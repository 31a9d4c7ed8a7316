#pragma once

// The player character's animation controller for test scenes: every parameter the player writes,
// and a state for each pose it is sent to.

namespace player_test {

constexpr const char* kPlayerController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "InputMagnitude", "type": "Float"}, {"name": "IsSneakyWalk", "type": "Bool"},
        {"name": "RingBell", "type": "Trigger"}, {"name": "SadIdle", "type": "Trigger"},
        {"name": "SillyDancing", "type": "Trigger"}],
    "states": [{"name": "Locomotion"}, {"name": "Sad"}, {"name": "Dance"}, {"name": "Ring"}],
    "transitions": [
        {"from": "AnyState", "to": "Sad", "conditions": [{"parameter": "SadIdle"}]},
        {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "SillyDancing"}]},
        {"from": "AnyState", "to": "Ring", "conditions": [{"parameter": "RingBell"}]}]}})";

}  // namespace player_test

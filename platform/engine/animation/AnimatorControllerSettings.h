#pragma once

// The records of an animator controller as its resource file spells them:
//
//   {"asset": "AnimatorController", "fields": {
//     "parameters": [{"name": "Walk", "type": "Trigger"},
//                    {"name": "Speed", "type": "Float", "default": 0.5}],
//     "states": [{"name": "Idle"}, {"name": "Wave", "length": 0.8, "speed": 1.5, "tag": "Busy",
//                 "loop": false, "motion": "Talk"}],
//     "defaultState": "Idle",
//     "transitions": [
//       {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Walk"}], "duration": 0.2},
//       {"from": "Wave", "to": "Idle", "exitTime": 1},
//       {"from": "AnyState", "to": "Idle",
//        "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]}}
//
// Parameter types: Trigger, Bool, Float, Int. Condition modes: If (the default; a set trigger or
// a true bool), IfNot (a false bool), Greater and Less (floats and ints), Equals and NotEqual
// (ints). A state's length is its nominal clip length in seconds; its motion names the
// procedural motion that poses it (the state's name when absent).

#include <string>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

struct AnimatorParameterSettings {
    std::string name;
    std::string type;
    Value defaultValue;

    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("default", defaultValue);
    }
};

struct AnimatorStateSettings {
    std::string name;
    float length = 1.0F;
    float speed = 1.0F;
    std::string tag;
    bool loop = true;
    std::string motion;

    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("speed", speed);
        v.Field("tag", tag);
        v.Field("loop", loop);
        v.Field("motion", motion);
    }
};

struct AnimatorConditionSettings {
    std::string parameter;
    std::string mode;
    float threshold = 0.0F;

    void Fields(FieldVisitor& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

struct AnimatorTransitionSettings {
    // A state's name, or "AnyState".
    std::string from;
    std::string to;
    std::vector<AnimatorConditionSettings> conditions;
    // Negative: the transition does not wait for the state's normalised time.
    float exitTime = -1.0F;
    // Seconds of cross-fade, for frontends that blend poses.
    float duration = 0.0F;
    // Lets a transition from any state restart the state it leads to.
    bool canTransitionToSelf = false;

    void Fields(FieldVisitor& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
        v.Field("canTransitionToSelf", canTransitionToSelf);
    }
};

}  // namespace engine

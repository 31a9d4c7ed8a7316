#pragma once

#include <string>
#include <string_view>

#include "platform/engine/animation/AnimatorHash.h"

namespace engine {

// Where an Animator is: which state, and how far into it. normalizedTime counts whole runs of
// the state's length (1.5 is half-way through its second run). motion names the procedural
// motion that poses the state; playbackSpeed is how fast it plays now, the state's speed times
// the Animator's (0 or below: frozen).
struct AnimatorStateInfo {
    int nameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0F;
    float length = 0.0F;
    float speed = 1.0F;
    bool loop = true;
    std::string motion;
    float playbackSpeed = 1.0F;

    bool IsName(std::string_view name) const { return nameHash == AnimatorHash(name); }
    bool IsTag(std::string_view tag) const { return tagHash == AnimatorHash(tag); }
    bool IsMotion(std::string_view name) const { return motion == name; }
};

}  // namespace engine

#pragma once

// The Facebook level events: this build reports nothing to Facebook, so every operation is
// there for its callers and has no effect.

#include <string>

#include "platform/engine/core/Behaviour.h"

class FBAnalytics : public engine::Behaviour {
public:
    enum class FbEvent { Start = 0, Complete = 1, Fail = 2 };

    static void FacebookEvent(FbEvent fbEvent, int level);
    static void LogAchieveLevelEvent(const std::string& level);

    // Only iOS builds set the frame rate here; this build is not one.
    void Awake() override {}
    void FBInitCallback() {}
    void OnApplicationPause(bool /*pauseStatus*/) override {}
};

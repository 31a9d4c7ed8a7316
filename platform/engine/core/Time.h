#pragma once

// Frame timing. Game time (`time`, `deltaTime`) is scaled by `timeScale` and stands still at 0;
// it is kept in double so that sums of frame times do not drift. Inside per-physics-step
// callbacks `deltaTime` is the fixed step and `time` the physics clock.

#include <cstdint>

namespace engine {

class Time {
public:
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t physicsStepCount() const { return physicsStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0F ? step : fixedDeltaTime_; }

private:
    friend class Engine;

    double time_ = 0.0;
    float deltaTime_ = 0.0F;
    double unscaledTime_ = 0.0;
    float unscaledDeltaTime_ = 0.0F;
    double fixedTime_ = 0.0;
    float fixedDeltaTime_ = 0.02F;
    float timeScale_ = 1.0F;
    std::uint64_t frameCount_ = 0;
    std::uint64_t physicsStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

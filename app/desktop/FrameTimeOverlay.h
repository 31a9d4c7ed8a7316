#pragma once

// The F3 overlay: frame time and frames per second, averaged over the last half second so the
// figures can be read; under them the analytics outbox's count and the last delivery results.

#include <deque>
#include <optional>
#include <string>

#include "analytics/ServiceAnalyticsClients.h"

struct ImDrawList;

class FrameTimeAverage {
public:
    void Add(double frameSeconds);
    double milliseconds() const;
    double framesPerSecond() const;

private:
    std::deque<double> frames_;
    double total_ = 0.0;
};

// "outbox 3 · GameAnalytics delivered · AppsFlyer not configured", or why there is none yet.
std::string AnalyticsLine(const BrimoSDKSlim::AnalyticsStatus& status);

class FrameTimeOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    void Add(double frameSeconds) { average_.Add(frameSeconds); }
    // Empty when the run has no analytics clients.
    void SetAnalytics(std::optional<BrimoSDKSlim::AnalyticsStatus> status) { analytics_ = status; }
    void Paint(ImDrawList& drawList) const;

private:
    FrameTimeAverage average_;
    std::optional<BrimoSDKSlim::AnalyticsStatus> analytics_;
    bool shown_ = false;
};

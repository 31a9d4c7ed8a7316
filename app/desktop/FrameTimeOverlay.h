#pragma once

// The F3 overlay: frame time and frames per second, averaged over the last half second so the
// figures can be read.

#include <deque>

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

class FrameTimeOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    void Add(double frameSeconds) { average_.Add(frameSeconds); }
    void Paint(ImDrawList& drawList) const;

private:
    FrameTimeAverage average_;
    bool shown_ = false;
};

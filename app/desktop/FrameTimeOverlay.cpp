/*
 * Keeps a sliding window of frame times with their running sum, and paints the averages as a small
 * text box in the top left corner. Times must be added every frame, shown or not, for the figures
 * to be current when the overlay appears.
 */
#include "app/desktop/FrameTimeOverlay.h"

#include <imgui.h>

#include <cstdio>

namespace {

constexpr double kWindowSeconds = 0.5;

}  // namespace

void FrameTimeAverage::Add(double frameSeconds) {
    frames_.push_back(frameSeconds);
    total_ += frameSeconds;
    // Drops the oldest frame only while the rest still fill the window. With frames of 0.125 s,
    // the fifth brings the total to 0.625, so one goes and four remain. A single 2 s frame stays,
    // as the last one is never dropped.
    while (frames_.size() > 1 && total_ - frames_.front() >= kWindowSeconds) {
        total_ -= frames_.front();
        frames_.pop_front();
    }
}

double FrameTimeAverage::milliseconds() const {
    // 30 frames totalling 0.5 s give 16.67 ms here and 60 frames per second below.
    return frames_.empty() ? 0.0 : 1000.0 * total_ / static_cast<double>(frames_.size());
}

double FrameTimeAverage::framesPerSecond() const {
    return total_ > 0.0 ? static_cast<double>(frames_.size()) / total_ : 0.0;
}

std::string AnalyticsLine(const BrimoSDKSlim::AnalyticsStatus& status) {
    if (!status.outboxOpen) {
        return "analytics not started";
    }
    return "outbox " + std::to_string(status.waiting) + "  GameAnalytics " +
           std::string(engine::services::ToString(status.gameAnalytics)) + "  AppsFlyer " +
           std::string(engine::services::ToString(status.appsFlyer));
}

void FrameTimeOverlay::Paint(ImDrawList& drawList) const {
    char frame[64];
    std::snprintf(frame, sizeof frame, "%.2f ms  %.0f fps", average_.milliseconds(),
                  average_.framesPerSecond());
    std::string text = frame;
    if (analytics_) {
        text += "\n" + AnalyticsLine(*analytics_);
    }
    const ImVec2 origin(8.0F, 8.0F);
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    // Added before the text, since a draw list paints in the order things are added.
    drawList.AddRectFilled(ImVec2(origin.x - 4.0F, origin.y - 2.0F),
                           ImVec2(origin.x + size.x + 4.0F, origin.y + size.y + 2.0F),
                           IM_COL32(0, 0, 0, 160), 3.0F);
    drawList.AddText(origin, IM_COL32(255, 255, 255, 255), text.c_str());
}

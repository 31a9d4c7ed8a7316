/*
 * Writes level events as single log lines and formats the level number that such events carry.
 */
#include "analytics/AnalyticsManager.h"

#include <cstdio>

#include "platform/engine/log/Log.h"

namespace {

const char* EventName(GAEvent event) {
    switch (event) {
        case GAEvent::Started:
            return "Started";
        case GAEvent::Failed:
            return "Failed";
        case GAEvent::Completed:
            return "Completed";
        case GAEvent::None:
            break;
    }
    return "None";
}

}  // namespace

void AnalyticsManager::GA_Event(GAEvent gAEvent, const std::string& parameterValue) {
    engine::Log::Info(std::string("Level event ") + EventName(gAEvent) + " " + parameterValue);
}

std::string LevelEventNumber(int level) {
    char text[16];
    // Pads to two digits but never shortens: 3 gives "03" and 120 gives "120".
    std::snprintf(text, sizeof text, "%02d", level);
    return text;
}

#include "analytics/LevelAnalytics.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/BrimoAnalyticsManager.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {
namespace {

// Never Instance(): that would make a hub, and start the services, where there is none.
AnalyticsManager* RunningHub() {
    return AnalyticsManager::IsInstanceNull() ? nullptr : AnalyticsManager::Instance();
}

}  // namespace

void ReportLevelStarted(int level) {
    if (AnalyticsManager* hub = RunningHub()) {
        hub->LogEvent(Utils::GetFuncName("LevelStarted"), "LevelId", LevelEventNumber(level), 0);
    }
}

void ReportLevelWon() {
    if (AnalyticsManager* hub = RunningHub()) {
        hub->LevelCompleted();
    }
}

void ReportLevelFailed(int level) {
    if (AnalyticsManager* hub = RunningHub()) {
        hub->LogEvent(Utils::GetFuncName("LevelFailed"), "LevelId", LevelEventNumber(level), 0);
    }
}

}  // namespace BrimoSDKSlim

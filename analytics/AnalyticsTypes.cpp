/*
 * Registers three components; two are called AnalyticsManager and differ only by namespace, so
 * both need their full names.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/BrimoAnalyticsManager.h"
#include "analytics/FBAnalytics.h"
#include "gamekit/ExecutionOrder.h"

void RegisterAnalyticsTypes() {
    RegisterGameType<AnalyticsManager>();
    RegisterGameType<BrimoSDKSlim::AnalyticsManager>();
    RegisterGameType<FBAnalytics>();
}

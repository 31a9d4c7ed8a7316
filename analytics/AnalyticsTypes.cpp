#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsManager.h"
#include "gamekit/ExecutionOrder.h"

void RegisterAnalyticsTypes() {
    RegisterGameType<AnalyticsManager>();
}

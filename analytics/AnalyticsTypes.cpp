#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsManager.h"
#include "shell/ExecutionOrder.h"

void RegisterAnalyticsTypes() {
    RegisterGameType<AnalyticsManager>();
}

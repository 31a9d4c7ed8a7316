/*
 * Hands the component's start straight to the base class, adding no step.
 */
#include "analytics/BrimoAnalyticsManager.h"

namespace BrimoSDKSlim {

void AnalyticsManager::Start() {
    AnalyticsManagerBase::Start();
}

}  // namespace BrimoSDKSlim

#pragma once

// The analytics hub as the scene carries it: the hub itself, started like any component.

#include "analytics/AnalyticsManagerBase.h"

namespace BrimoSDKSlim {

class AnalyticsManager final : public AnalyticsManagerBase {
public:
    static inline const ExecutionOrderAttribute executionOrder{
        eExecutionOrderBase::AnalyticsManager};

protected:
    void Start() override;
};

}  // namespace BrimoSDKSlim

#pragma once

// The execution-order table: within each phase of the frame, components of a lower order run
// first. A class takes an order by carrying the marker
//     static inline const ExecutionOrderAttribute executionOrder{eExecutionOrderBase::AdsManager};
// which RegisterGameType applies when the type is registered.

#include "platform/engine/core/TypeOf.h"

struct eExecutionOrderBase {
    static constexpr int StorageManager = -300;
    static constexpr int AnalyticsManager = -200;
    static constexpr int AdsManager = -80;
    static constexpr int InputManager = -75;
    static constexpr int GameManager = -70;
    static constexpr int LevelManager = -65;
    static constexpr int MenuManager = -60;
    static constexpr int MenuScreenRef = -55;
    static constexpr int SoundManager = -50;
    static constexpr int Animator = -10;
    static constexpr int CameraBehaviour = 100;
};

struct ExecutionOrderAttribute {
    explicit constexpr ExecutionOrderAttribute(int executionOrder)
        : ExecutionOrder(executionOrder) {}
    int ExecutionOrder;
};

// Registers a game type by name, with its execution order when it carries the marker.
template <class T>
const engine::TypeInfo& RegisterGameType() {
    if constexpr (requires { T::executionOrder.ExecutionOrder; }) {
        engine::SetExecutionOrder<T>(T::executionOrder.ExecutionOrder);
    }
    return engine::RegisterType<T>();
}

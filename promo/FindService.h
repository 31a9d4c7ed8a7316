#pragma once

// The outside service of type T that the app provides for this run, or null (tests, tools).

#include "platform/engine/core/Engine.h"
#include "platform/engine/services/OutsideServices.h"

namespace ZORV_Kit {

template <class T>
T* FindService() {
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr ? engine->System<engine::OutsideServices>().Find<T>() : nullptr;
}

}  // namespace ZORV_Kit

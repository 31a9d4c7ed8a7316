#pragma once

// An interface that some component of the loaded scenes implements (a level's rules, say),
// looked up on first use and held by a handle: it reads as null once that component is gone,
// and is looked up again then. Lookups scan every object, so hold one of these instead of
// searching on every call.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Ref.h"

template <class Interface>
class FoundInScene {
public:
    Interface* get() {
        if (owner_.get() == nullptr) {
            const engine::Engine* engine = engine::Engine::Current();
            found_ = engine != nullptr ? engine->FindObjectOfType<Interface>() : nullptr;
            owner_ = dynamic_cast<engine::Component*>(found_);
        }
        return owner_.get() != nullptr ? found_ : nullptr;
    }

private:
    engine::Ref<engine::Component> owner_;
    Interface* found_ = nullptr;
};

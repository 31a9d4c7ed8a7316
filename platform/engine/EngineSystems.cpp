/*
 * Builds the engine's systems and stores each in the array slot that its type names as kSlot. The
 * engine owns them through unique_ptr, and each receives the engine by reference in its
 * constructor.
 */
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/camerarig/CameraRigSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/picking/PointerPicker.h"
#include "platform/engine/render/PrimitiveMeshes.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/view/ViewSystem.h"

namespace engine {

namespace {

// T must have a kSlot of its own below kSystemCount: if two types shared one, storing the second
// would destroy the first.
template <class T>
void Make(Engine& engine, std::array<std::unique_ptr<EngineSystem>, kSystemCount>& systems) {
    systems[static_cast<std::size_t>(T::kSlot)] = std::make_unique<T>(engine);
}

}  // namespace

// In slot order, so a system may ask in its constructor for one in an earlier slot.
void Engine::CreateSystems() {
    // A system built above one that its constructor asks for would find that slot still empty.
    Make<InputSystem>(*this, systems_);
    Make<ViewSystem>(*this, systems_);
    Make<EventSystem>(*this, systems_);
    Make<PointerPicker>(*this, systems_);
    Make<AudioSystem>(*this, systems_);
    Make<PhysicsWorld>(*this, systems_);
    Make<TweenSystem>(*this, systems_);
    Make<CameraRigSystem>(*this, systems_);
    Make<PrimitiveMeshes>(*this, systems_);
    Make<OutsideServices>(*this, systems_);
}

}  // namespace engine
